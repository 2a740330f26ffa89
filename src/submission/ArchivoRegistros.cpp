#include "submission/ArchivoRegistros.h"

#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/clsMsgBox.h"
#include "submission/ErrorNumerado.h"
#include "submission/GeneradorRegistros.h"

#include <QSqlRecord>

namespace ArchivoRegistros {

void registrar(SalidaRegistros& salida, DisenosRegistro::Id id) {
    const DisenoRegistro& d = DisenosRegistro::diseno(id);
    salida.AgregarReg(d.tipo, d.longitud, d.cantMinima, d.cantMaxima);
}

void escribir(SalidaRegistros& salida, DisenosRegistro::Id id, const ValoresRegistro& valores) {
    salida.Escribir(FormatearRegistro(DisenosRegistro::diseno(id), valores));
}

void escribirEncabezado(SalidaRegistros& salida, const ClsSistema& sistema,
                        const Encabezado& encabezado) {
    ValoresRegistro v;
    v.poner(QStringLiteral("NroFormulario"), encabezado.NroFormulario);
    v.poner(QStringLiteral("CodImpuesto"), encabezado.CodImpuesto);
    v.poner(QStringLiteral("Cuit"), sistema.Cuit());
    v.poner(QStringLiteral("NroCM"),
            sistema.Base().leerValor(Sentencia("SELECT NroCM FROM EmpGenerales WHERE ")
                                     << sistema.SQLFiltro() << " LIMIT 1"));
    v.poner(QStringLiteral("Periodo"), qlonglong(encabezado.Periodo));
    v.poner(QStringLiteral("SecDJ"), qlonglong(sistema.SecDJ));
    const QTime h = encabezado.HoraCreacion.isValid() ? encabezado.HoraCreacion : QTime(0, 0);
    v.poner(QStringLiteral("HoraCreacion"), h.hour() * 10000 + h.minute() * 100 + h.second());
    v.poner(QStringLiteral("Revision"), VORT_VERSION_REVISION);
    v.poner(QStringLiteral("VersionMayor"), VORT_VERSION_MAJOR);
    v.poner(QStringLiteral("VersionMenor"), VORT_VERSION_MINOR);
    v.poner(QStringLiteral("RevisionRepetida"), VORT_VERSION_REVISION);
    v.poner(QStringLiteral("NroMagico"), encabezado.NroMagico);
    v.poner(QStringLiteral("FechaPago"), encabezado.FechaPago);
    registrar(salida, DisenosRegistro::Encabezado01);
    escribir(salida, DisenosRegistro::Encabezado01, v);
}

void escribirTotales(SalidaRegistros& salida, const QString& codImpuesto, const Money& impuesto,
                     const QString& codInteres, const Money& interes) {
    registrar(salida, DisenosRegistro::TotalPagar98);
    for (const auto& [codigo, importe] :
         {std::pair{codImpuesto, impuesto}, {codInteres, interes}}) {
        ValoresRegistro v;
        v.poner(QStringLiteral("CodImpuesto"), codigo);
        v.poner(QStringLiteral("Importe"), QVariant::fromValue(importe));
        escribir(salida, DisenosRegistro::TotalPagar98, v);
    }
}

void recorrerTabla(const ClsSistema& sistema, const QString& tabla,
                   const std::function<void(ValoresRegistro&)>& fila) {
    const BaseDatos& base = sistema.Base();
    QSqlQuery q = base.consultar(Sentencia("SELECT * FROM ") << BaseDatos::identificador(tabla)
                                                             << " WHERE " << sistema.SQLFiltro());
    const QVector<TipoCampo> tipos = BaseDatos::tiposDeclarados(q);
    const QSqlRecord columnas = q.record();
    QStringList claves;
    for (int i = 0; i < columnas.count(); ++i) {
        claves << columnas.fieldName(i).toLower();
    }
    while (q.next()) {
        ValoresRegistro v;
        for (int i = 0; i < claves.size(); ++i) {
            v.ponerClave(claves[i], BaseDatos::valorLeido(q.value(i), tipos.value(i)));
        }
        fila(v);
    }
    base.comprobarLectura(q);
}

bool generarProtegido(const ClsSistema& sistema, const std::function<bool()>& generar) {
    clsMsgBox& mensaje = sistema.Mensaje();
    const QString titulo = QStringLiteral("Error");
    try {
        return generar();
    } catch (const ErrorNumerado& e) {
        if (e.numero() == ErrorNumerado::kDetenido) {
            return false;
        }
        mensaje.Mostrar(clsMsgBox::Icono::Critico, titulo,
                        e.numero() == ErrorNumerado::kUnidadNoLista
                            ? QStringLiteral("La unidad especificada no está lista")
                            : QStringLiteral("Ha ocurrido el error %1  %2")
                                  .arg(e.numero())
                                  .arg(e.descripcion()));
        mensaje.Plano(e.descripcion());
    } catch (const ErrorOperacion& e) {
        mensaje.Mostrar(clsMsgBox::Icono::Critico, titulo, e.descripcion());
    } catch (const std::exception& e) {
        mensaje.Mostrar(clsMsgBox::Icono::Critico, titulo, QString::fromUtf8(e.what()));
    }
    return false;
}

}  // namespace ArchivoRegistros
