#include "clsInteres.h"

#include "BaseDatos.h"
#include "Convenciones.h"
#include "a_c_generic.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

int periodo(const QDate& f) {
    return f.year() * 100 + f.month();
}

bool mismoMes(const QDate& a, const QDate& b) {
    return a.year() == b.year() && a.month() == b.month();
}

qint64 claveMensual(const QDate& pago, const QDate& vencimiento) {
    return qint64(periodo(pago)) * 1000000 + periodo(vencimiento);
}

double numero(const QVariant& v) {
    return v.isNull() ? 0.0 : v.toDouble();
}

// The k-th month step from a date: the day of the date is kept, except that from the last
// day of a month every step lands on the last day, and a step into February from a day
// above 28 lands on February's last day.
QDate PasoMes(const QDate& desde, int k) {
    const QDate primero = QDate(desde.year(), desde.month(), 1).addMonths(k);
    int dia = desde.day();
    if (dia == desde.daysInMonth() || (primero.month() == 2 && dia > 28)) {
        dia = primero.daysInMonth();
    }
    return QDate(primero.year(), primero.month(), dia);
}

}  // namespace

clsInteres::clsInteres(const BaseDatos& base) {
    QSqlQuery m = base.consultar(Sentencia(
        "SELECT AnioPago, MesPago, AnioVto, MesVto, indice_max, indice_min FROM InteresMensual"));
    while (m.next()) {
        const qint64 pago = m.value(0).toLongLong() * 100 + m.value(1).toLongLong();
        const qint64 vto = m.value(2).toLongLong() * 100 + m.value(3).toLongLong();
        mensual_.append({pago * 1000000 + vto, numero(m.value(4)), numero(m.value(5))});
    }
    std::stable_sort(mensual_.begin(), mensual_.end(),
                     [](const FilaMensual& a, const FilaMensual& b) { return a.clave < b.clave; });

    QSqlQuery d = base.consultar(Sentencia(
        "SELECT fecha_desde, fecha_hasta, Indice FROM InteresDiario ORDER BY fecha_desde"));
    while (d.next()) {
        const QDate desde = DarGeneric(d.value(0)).Fch_Fecha();
        const QDate hasta = DarGeneric(d.value(1)).Fch_Fecha();
        diaria_.append(
            {desde, hasta, TasaDiaria(numero(d.value(2))), DiasTranscurridos(desde, hasta)});
    }
    std::stable_sort(diaria_.begin(), diaria_.end(),
                     [](const FilaDiaria& a, const FilaDiaria& b) { return a.desde < b.desde; });
    for (int i = 1; i < diaria_.size(); ++i) {
        hastaCreciente_ = hastaCreciente_ && diaria_[i - 1].hasta <= diaria_[i].hasta;
    }
}

void clsInteres::calcularCoef(const QDate& FechaReconf, const QDate& FechaVto, int& CantDias,
                              double& Coeficiente) const {
    CantDias = 0;
    double acumulado = 0;
    const QDate corte = FechaCorte();
    if (FechaReconf <= FechaVto) {
        Coeficiente = 1;
    } else if (FechaReconf <= corte) {
        Coeficiente = CoeficienteMensual(FechaReconf, FechaVto);
    } else {
        double factor = 1;
        QDate inicio = FechaVto;
        if (FechaVto <= corte) {
            factor = CoeficienteMensual(corte, FechaVto);
            inicio = InicioTramoDiario(FechaVto);
        }
        CalcularTramoDiario(FechaReconf, FechaVto, inicio, CantDias, acumulado);
        Coeficiente = factor + acumulado;
    }
    // A missing monthly row gives a factor of 0: then nothing is taken off.
    if (Coeficiente >= 1) {
        Coeficiente -= 1;
    }
}

int clsInteres::DiasDelMes(const QDate& fecha) {
    switch (fecha.month()) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return fecha.year() % 4 == 0 ? 29 : 28;
        default:
            return 31;
    }
}

// The steps from the first date that stay on or before the second; -1 when the first date
// is already past the second. Steps grow with k, so the count is found from the months
// between the two dates rather than by stepping.
int clsInteres::MesesCompletos(const QDate& desde, const QDate& hasta) {
    if (desde > hasta) {
        return -1;
    }
    const int meses = (hasta.year() - desde.year()) * 12 + hasta.month() - desde.month();
    return PasoMes(desde, meses) <= hasta ? meses : meses - 1;
}

// Days between two dates counting every whole month as 30 days.
int clsInteres::DiasTranscurridos(const QDate& desde, const QDate& hasta) {
    const int m = MesesCompletos(desde, hasta);
    const QDate c = PasoMes(desde, m);
    if (mismoMes(hasta, c)) {
        return m * 30 + (hasta.day() - c.day());
    }
    return m * 30 + (DiasDelMes(c) - c.day()) + hasta.day();
}

// The monthly rate over 30, rounded to 8 decimals half away from zero, then cut to its
// first 7 decimals; an integer part is dropped. Computed once per row of the table.
double clsInteres::TasaDiaria(double indice) {
    const qint64 ochoDecimales = Convenciones::redondearEscalado(indice / 30, 8);
    return double(ochoDecimales % 100000000 / 10) / 1e7;
}

void clsInteres::AcumularTasaDiaria(double& acumulado, double tasaDiaria, int dias) {
    acumulado = acumulado + tasaDiaria * dias;
}

QDate clsInteres::InicioTramoDiario(const QDate& vencimiento) {
    const QDate corte = FechaCorte();
    const int n = MesesCompletos(vencimiento, corte);
    if (n == 0) {
        return vencimiento.addMonths(1);
    }
    if (n == 1) {
        return vencimiento.day() >= 30 ? corte : vencimiento.addMonths(2);
    }
    return corte;
}

void clsInteres::CalcularTramoDiario(const QDate& pago, const QDate& vencimiento,
                                     const QDate& inicio, int& CantDias, double& acumulado) const {
    CantDias = 0;
    acumulado = 0;
    if (inicio >= pago) {
        return;
    }
    const bool unMes = mismoMes(pago, inicio);
    auto tramo = [&](const FilaDiaria& fila, const QDate& desde, const QDate& hasta) {
        const int dias = DiasTranscurridos(desde, hasta);
        CantDias += dias;
        AcumularTasaDiaria(acumulado, fila.tasaDiaria, dias);
    };
    auto fila = diaria_.cbegin();
    if (hastaCreciente_) {
        fila = std::partition_point(diaria_.cbegin(), diaria_.cend(),
                                    [&](const FilaDiaria& f) { return f.hasta <= vencimiento; });
    }
    bool previo = false;
    for (; fila != diaria_.cend(); ++fila) {
        const FilaDiaria& f = *fila;
        if (f.hasta <= vencimiento) {
            continue;
        }
        if (unMes) {
            tramo(f, inicio, pago);
            return;
        }
        if (f.hasta >= pago && previo) {
            // A period that starts after the payment date adds nothing (the payment fell on
            // the last day of the previous period, or in a gap between periods).
            if (f.desde <= pago) {
                tramo(f, f.desde, pago);
            }
            return;
        }
        if (f.hasta < pago && previo && f.desde > inicio) {
            CantDias += f.diasCompletos;
            AcumularTasaDiaria(acumulado, f.tasaDiaria, f.diasCompletos);
            continue;
        }
        if (f.hasta > pago) {
            tramo(f, inicio, pago);
            return;
        }
        tramo(f, inicio, f.hasta);
        previo = true;
    }
}

double clsInteres::CoeficienteMensual(const QDate& pago, const QDate& vencimiento) const {
    int k = 3;
    if (vencimiento.addMonths(1) >= pago) {
        k = 1;
    } else if (vencimiento.addMonths(2) >= pago) {
        k = 2;
    }
    bool maximo = false;
    switch (k) {
        case 1:
            maximo = mismoMes(pago, vencimiento);
            break;
        case 2:
            maximo = mismoMes(pago, vencimiento.addMonths(1)) &&
                     !(pago.day() == 31 && vencimiento.day() == 30);
            break;
        default:
            maximo = vencimiento.day() != vencimiento.daysInMonth();
            break;
    }
    const qint64 clave = claveMensual(pago, vencimiento);
    const auto fila = std::lower_bound(mensual_.cbegin(), mensual_.cend(), clave,
                                       [](const FilaMensual& f, qint64 c) { return f.clave < c; });
    if (fila == mensual_.cend() || fila->clave != clave) {
        return 0;
    }
    return maximo ? fila->indiceMax : fila->indiceMin;
}
