#include "base/almacen/SentenciaPreparada.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/ErrorBase.h"
#include "base/valores/Convenciones.h"

#include <QSqlError>

SentenciaPreparada::SentenciaPreparada(BaseDatos& base, const QString& texto)
    : base_(base), consulta_(base.conexion()) {
    if (!base_.abierta()) {
        throw ErrorBase(QStringLiteral("La base de datos no está abierta."));
    }
    consulta_.setForwardOnly(true);
    if (!consulta_.prepare(texto)) {
        base_.fallar(QStringLiteral("Error en la sentencia"), consulta_.lastError());
    }
}

void SentenciaPreparada::ejecutar(const QVariantList& valores) {
    for (int i = 0; i < valores.size(); ++i) {
        consulta_.bindValue(i, Convenciones::aAlmacen(valores[i]));
    }
    if (!consulta_.exec()) {
        base_.fallar(QStringLiteral("Error en la sentencia"), consulta_.lastError());
    }
}
