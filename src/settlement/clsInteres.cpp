#include "settlement/clsInteres.h"

#include "base/almacen/BaseDatos.h"
#include "base/valores/Ayudantes.h"
#include "base/valores/Convenciones.h"
#include "base/valores/a_c_generic.h"

#include <QSqlQuery>
#include <algorithm>

namespace {

using Fecha = int;  // yyyymmdd

Fecha numero(const QDate& f) {
    int a = 0, m = 0, d = 0;
    f.getDate(&a, &m, &d);
    return a * 10000 + m * 100 + d;
}
int anio(Fecha f) {
    return f / 10000;
}
int mes(Fecha f) {
    return f / 100 % 100;
}
int dia(Fecha f) {
    return f % 100;
}
int periodo(Fecha f) {
    return f / 100;
}
bool mismoMes(Fecha a, Fecha b) {
    return periodo(a) == periodo(b);
}

int diasCalendario(int a, int m) {
    switch (m) {
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2:
            return (a % 4 == 0 && a % 100 != 0) || a % 400 == 0 ? 29 : 28;
        default:
            return 31;
    }
}
bool esUltimoDia(Fecha f) {
    return dia(f) == diasCalendario(anio(f), mes(f));
}

// The first day of the month k months after the date's month.
Fecha primeroMas(Fecha f, int k) {
    int meses = anio(f) * 12 + mes(f) - 1 + k;
    const int a = meses >= 0 ? meses / 12 : (meses - 11) / 12;
    return a * 10000 + (meses - a * 12 + 1) * 100 + 1;
}

// Calendar month addition: the day is clamped to the month's end.
Fecha sumarMeses(Fecha f, int k) {
    const Fecha p = primeroMas(f, k);
    return p - 1 + std::min(dia(f), diasCalendario(anio(p), mes(p)));
}

// The k-th month step from a date: the day of the date is kept, except that from the last
// day of a month every step lands on the last day, and a step into February from a day
// above 28 lands on February's last day.
Fecha PasoMes(Fecha desde, int k) {
    const Fecha p = primeroMas(desde, k);
    const int ultimo = diasCalendario(anio(p), mes(p));
    const int d = esUltimoDia(desde) || (mes(p) == 2 && dia(desde) > 28) ? ultimo : dia(desde);
    return p - 1 + d;
}

double valor(const QVariant& v) {
    return v.isNull() ? 0.0 : v.toDouble();
}

}  // namespace

clsInteres::clsInteres(const BaseDatos& base)
    : tablas_(base.memoria().obtener<Tablas>(
          QStringLiteral("clsInteres"),
          {QStringLiteral("InteresMensual"), QStringLiteral("InteresDiario")},
          [&base] { return Leer(base); })) {}

clsInteres::Tablas clsInteres::Leer(const BaseDatos& base) {
    Tablas t;
    QSqlQuery m = base.consultar(Sentencia(
        "SELECT AnioPago, MesPago, AnioVto, MesVto, indice_max, indice_min FROM InteresMensual"));
    while (m.next()) {
        const qint64 pago = m.value(0).toLongLong() * 100 + m.value(1).toLongLong();
        const qint64 vto = m.value(2).toLongLong() * 100 + m.value(3).toLongLong();
        t.mensual.append({pago * 1000000 + vto, valor(m.value(4)), valor(m.value(5))});
    }
    std::stable_sort(t.mensual.begin(), t.mensual.end(),
                     [](const FilaMensual& a, const FilaMensual& b) { return a.clave < b.clave; });

    QSqlQuery d = base.consultar(Sentencia(
        "SELECT fecha_desde, fecha_hasta, Indice FROM InteresDiario ORDER BY fecha_desde"));
    while (d.next()) {
        const Fecha desde = numero(DarGeneric(d.value(0)).Fch_Fecha());
        const Fecha hasta = numero(DarGeneric(d.value(1)).Fch_Fecha());
        t.diaria.append(
            {desde, hasta, TasaDiaria(valor(d.value(2))), DiasTranscurridos(desde, hasta)});
    }
    std::stable_sort(t.diaria.begin(), t.diaria.end(),
                     [](const FilaDiaria& a, const FilaDiaria& b) { return a.desde < b.desde; });
    for (int i = 1; i < t.diaria.size(); ++i) {
        t.hastaCreciente = t.hastaCreciente && t.diaria[i - 1].hasta <= t.diaria[i].hasta;
    }
    return t;
}

void clsInteres::calcularCoef(const QDate& FechaReconf, const QDate& FechaVto, int& CantDias,
                              double& Coeficiente) const {
    const Fecha pago = numero(FechaReconf);
    const Fecha vto = numero(FechaVto);
    CantDias = 0;
    double acumulado = 0;
    if (pago <= vto) {
        Coeficiente = 1;
    } else if (pago <= kCorte) {
        Coeficiente = CoeficienteMensual(pago, vto);
    } else {
        double factor = 1;
        Fecha inicio = vto;
        if (vto <= kCorte) {
            factor = CoeficienteMensual(kCorte, vto);
            inicio = InicioTramoDiario(vto);
        }
        CalcularTramoDiario(pago, vto, inicio, CantDias, acumulado);
        Coeficiente = factor + acumulado;
    }
    // A missing monthly row gives a factor of 0: then nothing is taken off.
    if (Coeficiente >= 1) {
        Coeficiente -= 1;
    }
}

Money clsInteres::Monto(Money deuda, double Coeficiente) {
    return Money::desdeDouble(Redondear(deuda.aDouble() * Coeficiente, 2));
}

// February has 29 days in every year divisible by 4.
int clsInteres::DiasDelMes(Fecha fecha) {
    return mes(fecha) == 2 ? (anio(fecha) % 4 == 0 ? 29 : 28)
                           : diasCalendario(anio(fecha), mes(fecha));
}

// The steps from the first date that stay on or before the second; -1 when the first date
// is already past the second. Steps grow with k, so the count is found from the months
// between the two dates rather than by stepping.
int clsInteres::MesesCompletos(Fecha desde, Fecha hasta) {
    if (desde > hasta) {
        return -1;
    }
    const int meses = (anio(hasta) - anio(desde)) * 12 + mes(hasta) - mes(desde);
    return PasoMes(desde, meses) <= hasta ? meses : meses - 1;
}

// Days between two dates counting every whole month as 30 days.
int clsInteres::DiasTranscurridos(Fecha desde, Fecha hasta) {
    const int m = MesesCompletos(desde, hasta);
    const Fecha c = PasoMes(desde, m);
    if (mismoMes(hasta, c)) {
        return m * 30 + (dia(hasta) - dia(c));
    }
    return m * 30 + (DiasDelMes(c) - dia(c)) + dia(hasta);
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

clsInteres::Fecha clsInteres::InicioTramoDiario(Fecha vencimiento) {
    const int n = MesesCompletos(vencimiento, kCorte);
    if (n == 0) {
        return sumarMeses(vencimiento, 1);
    }
    if (n == 1) {
        return dia(vencimiento) >= 30 ? kCorte : sumarMeses(vencimiento, 2);
    }
    return kCorte;
}

void clsInteres::CalcularTramoDiario(Fecha pago, Fecha vencimiento, Fecha inicio, int& CantDias,
                                     double& acumulado) const {
    CantDias = 0;
    acumulado = 0;
    if (inicio >= pago) {
        return;
    }
    const bool unMes = mismoMes(pago, inicio);
    auto tramo = [&](double tasa, Fecha desde, Fecha hasta) {
        const int dias = DiasTranscurridos(desde, hasta);
        CantDias += dias;
        AcumularTasaDiaria(acumulado, tasa, dias);
    };
    auto fila = tablas_->diaria.cbegin();
    if (tablas_->hastaCreciente) {
        fila = std::partition_point(tablas_->diaria.cbegin(), tablas_->diaria.cend(),
                                    [&](const FilaDiaria& f) { return f.hasta <= vencimiento; });
    }
    bool previo = false;
    for (; fila != tablas_->diaria.cend(); ++fila) {
        const FilaDiaria& f = *fila;
        if (f.hasta <= vencimiento) {
            continue;
        }
        if (unMes) {
            tramo(f.tasaDiaria, inicio, pago);
            return;
        }
        if (f.hasta >= pago && previo) {
            // A period that starts after the payment date adds nothing (the payment fell on
            // the last day of the previous period, or in a gap between periods).
            if (f.desde <= pago) {
                tramo(f.tasaDiaria, f.desde, pago);
            }
            return;
        }
        if (f.hasta < pago && previo && f.desde > inicio) {
            CantDias += f.diasCompletos;
            AcumularTasaDiaria(acumulado, f.tasaDiaria, f.diasCompletos);
            continue;
        }
        if (f.hasta > pago) {
            tramo(f.tasaDiaria, inicio, pago);
            return;
        }
        tramo(f.tasaDiaria, inicio, f.hasta);
        previo = true;
    }
}

double clsInteres::CoeficienteMensual(Fecha pago, Fecha vencimiento) const {
    int k = 3;
    if (sumarMeses(vencimiento, 1) >= pago) {
        k = 1;
    } else if (sumarMeses(vencimiento, 2) >= pago) {
        k = 2;
    }
    bool maximo = false;
    switch (k) {
        case 1:
            maximo = mismoMes(pago, vencimiento);
            break;
        case 2:
            maximo = mismoMes(pago, sumarMeses(vencimiento, 1)) &&
                     !(dia(pago) == 31 && dia(vencimiento) == 30);
            break;
        default:
            maximo = !esUltimoDia(vencimiento);
            break;
    }
    const qint64 clave = qint64(periodo(pago)) * 1000000 + periodo(vencimiento);
    const auto fila = std::lower_bound(tablas_->mensual.cbegin(), tablas_->mensual.cend(), clave,
                                       [](const FilaMensual& f, qint64 c) { return f.clave < c; });
    if (fila == tablas_->mensual.cend() || fila->clave != clave) {
        return 0;
    }
    return maximo ? fila->indiceMax : fila->indiceMin;
}
