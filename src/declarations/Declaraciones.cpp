#include "declarations/Declaraciones.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/LeerValor.h"
#include "base/contexto/ClsSistema.h"
#include "base/contexto/Filtros.h"
#include "base/valores/Ayudantes.h"
#include "base/valores/a_c_generic.h"

#include <QSqlQuery>

QString DescripcionCaracter(const ClsSistema& sistema, long codigo) {
    return DarGeneric(
               LeerValor(sistema.Base(), Sentencia(" SELECT Descripcion FROM FirCaracter WHERE ") +
                                             FiltroVigencia(sistema) +
                                             Sentencia(" AND Codigo = ? ", {qlonglong(codigo)})))
        .Str_NVL();
}

long CantidadEmpleados(const ClsSistema& sistema) {
    return static_cast<long>(
        DarGeneric(LeerValor(sistema.Base(),
                             Sentencia(" SELECT sum(CantEmpleados) FROM EmpLocales WHERE ") +
                                 sistema.SQLFiltro() + FiltroAltaBaja(sistema)))
            .Num_NVL());
}

QString ResumenDomicilio(const ClsSistema& sistema, long tipoDueño, long referencia) {
    QSqlQuery q = sistema.Base().consultar(
        Sentencia(" SELECT d.Calle, d.Numero, d.Torre, d.Piso, d.DeptoOficina, d.Localidad, "
                  "d.CodPostal, p.Descripcion FROM Domicilios d LEFT OUTER JOIN Provincias p ON "
                  "d.CodProvincia = p.Codigo WHERE ") +
        sistema.SQLFiltro() +
        Sentencia(" AND d.CodReferencia = ? AND d.CodDueño = ? ",
                  {qlonglong(referencia), qlonglong(tipoDueño)}));
    if (!q.next()) {
        return QString();
    }
    static const int largos[] = {25, 5, 2, 2, 2, 18, 4, 15};
    QString linea;
    for (int i = 0; i < 8; ++i) {
        linea += DarGeneric(q.value(i)).Str_NVL().left(largos[i]).trimmed() + QLatin1Char(' ');
    }
    return linea;
}
