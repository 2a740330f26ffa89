#include "slips/ClsMagico.h"

#include "base/valores/ClsInterface.h"
#include "base/valores/a_c_generic.h"
#include "slips/RutinaVerificacion.h"

#include <QByteArray>

namespace {

// The 15-digit rule of the four texts: |value| × 100 as a whole number, zero-filled, cut to
// its first 15 characters. Anything not numeric counts as 0.
QString quinceDigitos(double valor) {
    return DarInterface(valor).FI(15, 2, false, 1);
}

double leerNumero(const QString& texto) {
    return DarGeneric(texto).Num_NVL();
}

// One call of the routine on writable copies of the texts, copied back afterwards.
qint16 llamar(QString& a, QString& b, QString& c, QString& d) {
    QByteArray ba = a.toLatin1(), bb = b.toLatin1(), bc = c.toLatin1(), bd = d.toLatin1();
    const qint16 r = RutinaVerificacion(ba.data(), bb.data(), bc.data(), bd.data());
    a = QString::fromLatin1(ba.constData());
    b = QString::fromLatin1(bb.constData());
    c = QString::fromLatin1(bc.constData());
    d = QString::fromLatin1(bd.constData());
    return r;
}

}  // namespace

ClsMagico DarMagico() {
    return ClsMagico();
}

QString ClsMagico::TextoCuit(const QString& Cuit) {
    return quinceDigitos(leerNumero(QString(Cuit).remove(QLatin1Char('-'))));
}

QString ClsMagico::TextoMonto(double Monto) {
    return quinceDigitos(Monto);
}

QString ClsMagico::TextoPeriodo(long Periodo, long Formulario, long Secuencia) {
    const double numero = leerNumero(QString::number(Periodo) + QString::number(Formulario));
    return quinceDigitos(numero + Secuencia / 100.0);
}

// Day, month, year, hour, minute, second, read as a number: a day below 10 loses its
// leading zero, which shifts the digits one place left.
QString ClsMagico::TextoFecha(const QDate& FechaPago) {
    const QString texto = FechaPago.isValid() ? FechaPago.toString(QStringLiteral("ddMMyyyy")) +
                                                    QStringLiteral("000000")
                                              : QString();
    return quinceDigitos(leerNumero(texto));
}

long ClsMagico::PeriodoDeclaracion(long Anio, long Mes) {
    return (QString::number(Anio) + QString::number(Mes)).toLong();
}

QString ClsMagico::Magico_App(const QString& Cuit, double Monto, long Periodo, long Secuencia,
                              const QDate& FechaPago, long Formulario, bool Variabilidad) const {
    QString p1 = TextoCuit(Cuit);
    QString p2 = TextoMonto(Monto);
    QString p3 = TextoPeriodo(Periodo, Formulario, Secuencia);
    QString p4 = TextoFecha(FechaPago);
    return Magico_Basico(p1, p2, p3, p4, Variabilidad);
}

QString ClsMagico::Magico_Basico(QString& Param1, QString& Param2, QString& Param3, QString& Param4,
                                 bool Variabilidad) const {
    const qint16 primero = llamar(Param1, Param2, Param3, Param4);
    if (!Variabilidad) {
        return QString::number(primero);
    }
    const qint16 segundo = llamar(Param4, Param3, Param2, Param1);
    const int codigo = quint16(segundo) % kModulo * kMultiplicador + quint16(primero);
    return QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0'));
}
