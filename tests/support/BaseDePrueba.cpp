#include "BaseDePrueba.h"

#include "ErrorBase.h"

#include <QFile>
#include <QSqlQuery>

BaseDePrueba::BaseDePrueba(const QString& cuit) {
    if (!QFile::copy(QStringLiteral(VORT_SISTEMA_MDB), rutaSistema())) {
        throw ErrorBase(QStringLiteral("No se pudo copiar la base de sistema de prueba."));
    }
    base_.abrir(rutaDatos(), BaseDatos::Modo::Crear);
    base_.adjuntarSistema(rutaSistema());
    crearTablasDescritas(base_);
    base_.vincularTablasDelSistema();
    sistema_ = std::make_unique<ClsSistema>(base_, cuit, mensajes_);
}

QString BaseDePrueba::rutaSistema() const {
    return dir_.filePath(QStringLiteral("SI020000.mdb"));
}

QString BaseDePrueba::rutaDatos() const {
    return dir_.filePath(QStringLiteral("Nelvar.mdb"));
}

void BaseDePrueba::crearTablasDescritas(BaseDatos& datos) {
    QSqlQuery tablas = datos.consultar(
        Sentencia("SELECT CodTabla, Nombre, Hereda FROM sistema.DBTablas ORDER BY CodTabla"));
    while (tablas.next()) {
        const QString nombre = tablas.value(1).toString();
        QVector<ColumnaTabla> columnas;
        QSqlQuery c = datos.consultar(
            Sentencia("SELECT C.NombreCampo, Ti.Type, Ti.Size FROM sistema.DBTipos AS Ti INNER "
                      "JOIN sistema.DBColumnas AS C ON Ti.TypeName = C.TipoDatos WHERE "
                      "C.CodTabla = ? OR C.CodTabla = ? ORDER BY C.CodTabla, C.Orden",
                      {tablas.value(0), tablas.value(2)}));
        while (c.next()) {
            columnas.push_back({c.value(0).toString(),
                                {tipoDesdeNombre(c.value(1).toString()), c.value(2).toInt()}});
        }
        datos.crearTabla(nombre, columnas);
        QSqlQuery i = datos.consultar(Sentencia(
            "SELECT CodIndice, NombreIndice, PK FROM sistema.DBIndices WHERE CodTabla = ?",
            {tablas.value(0)}));
        while (i.next()) {
            IndiceTabla indice{i.value(1).toString(), {}, i.value(2).toInt() != 0};
            QSqlQuery ci = datos.consultar(Sentencia(
                "SELECT NombreCampo FROM sistema.DBColIndices WHERE CodIndice = ? ORDER BY Orden",
                {i.value(0)}));
            while (ci.next()) {
                indice.columnas << ci.value(0).toString();
            }
            datos.crearIndice(nombre, indice);
        }
    }
}

void BaseDePrueba::crearDeclaracion(long codDJ, int anio, int mes, int secuencia) {
    base_.ejecutar(
        Sentencia("INSERT INTO DJDatos (CUIT, CodDJ, Año, mes, Secuencia) VALUES (?, ?, ?, ?, ?)",
                  {sistema_->Cuit(), qlonglong(codDJ), anio, mes, secuencia}));
    sistema_->CodDJ = codDJ;
    sistema_->CargarDJDesdeCodDJ();
}
