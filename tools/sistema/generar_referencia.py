#!/usr/bin/env python3
"""Writes the regular reference tables of the system database into data/sistema/.

The tables written here follow a rule (due dates, monthly interest factors) or a scale that is
updated by one coefficient per range (minimums, tourism levy). The build never runs this
script: its output is committed, and a change to a rule or scale means running it again.

    python3 tools/sistema/generar_referencia.py            # data/sistema
    python3 tools/sistema/generar_referencia.py --actualizacion   # also data/actualizacion
"""
import datetime
import pathlib
import sys

RAIZ = pathlib.Path(__file__).resolve().parents[2]
ABIERTO = 999912

# Amount update ranges and the coefficient of each over the amounts of 12/2009.
TRAMOS_MONTOS = [
    (200912, 201112, 1.0),
    (201200, 201312, 1.5),
    (201400, 201512, 2.4),
    (201600, 201712, 4.0),
    (201800, 201912, 6.5),
    (202000, 202112, 14.0),
    (202200, 202312, 30.0),
    (202400, 202412, 120.0),
    (202500, ABIERTO, 200.0),
]


def redondear_monto(valor):
    """Amounts as a tariff would print them: cents below 10, then 0.50, 5 and 10 steps."""
    if valor < 10:
        paso = 0.05
    elif valor < 100:
        paso = 0.5
    elif valor < 1000:
        paso = 5
    else:
        paso = 10
    return round(round(valor / paso) * paso, 2)


def texto_monto(valor):
    return f'{valor:.2f}'


def escribir(carpeta, nombre, comentario, clave, columnas, filas):
    ruta = carpeta / (nombre + '.tsv')
    with open(ruta, 'w', encoding='utf-8', newline='\n') as f:
        f.write('# Written by tools/sistema/generar_referencia.py; edit the script, not this file.\n')
        for linea in comentario:
            f.write('# ' + linea + '\n')
        f.write('#clave: ' + clave + '\n')
        f.write('\t'.join(columnas) + '\n')
        for fila in filas:
            f.write('\t'.join(str(v) for v in fila) + '\n')


# Due dates ---------------------------------------------------------------------------------

def pascua(anio):
    """Easter Sunday (Gregorian computus)."""
    a, b, c = anio % 19, anio // 100, anio % 100
    d, e = b // 4, b % 4
    f = (b + 8) // 25
    g = (b - f + 1) // 3
    h = (19 * a + b - d - g + 15) % 30
    i, k = c // 4, c % 4
    l = (32 + 2 * e + 2 * i - h - k) % 7
    m = (a + 11 * h + 22 * l) // 451
    mes = (h + l - 7 * m + 114) // 31
    dia = (h + l - 7 * m + 114) % 31 + 1
    return datetime.date(anio, mes, dia)


# National holidays on fixed dates, and Velmora's own day (15 September).
FERIADOS_FIJOS = [(1, 1), (3, 24), (4, 2), (5, 1), (5, 25), (6, 20), (7, 9), (9, 15), (10, 12),
                  (12, 8), (12, 25)]


def es_feriado(fecha):
    if (fecha.month, fecha.day) in FERIADOS_FIJOS:
        return True
    p = pascua(fecha.year)
    moviles = [p - datetime.timedelta(days=48), p - datetime.timedelta(days=47),
               p - datetime.timedelta(days=3), p - datetime.timedelta(days=2)]
    return fecha in moviles


def dia_habil(fecha):
    while fecha.weekday() >= 5 or es_feriado(fecha):
        fecha += datetime.timedelta(days=1)
    return fecha


def vencimientos(hasta_anio):
    """Monthly periods from 12/2009 and annual periods (month 00) from 2010, each due in the
    month after it ends: direct taxpayers on the 10th, the multilateral agreement on the 15th,
    moved to the next working day."""
    filas = []
    anio, mes = 2009, 12
    while anio <= hasta_anio:
        if mes == 0:
            siguiente_anio, siguiente_mes = anio + 1, 1
        else:
            siguiente_anio, siguiente_mes = (anio, mes + 1) if mes < 12 else (anio + 1, 1)
        cm = dia_habil(datetime.date(siguiente_anio, siguiente_mes, 15))
        directo = dia_habil(datetime.date(siguiente_anio, siguiente_mes, 10))
        filas.append((anio * 100 + mes, cm.isoformat(), directo.isoformat()))
        if mes == 12:
            anio += 1
            mes = 0
        else:
            mes += 1
    return filas


def escribir_vencimientos(carpeta, hasta_anio):
    escribir(carpeta, 'FechaVencimiento',
             ['Due dates of each period: month 00 is the annual declaration, due with December.',
              'VtoCM: multilateral agreement (the 15th); VtoContrib: direct taxpayers (the 10th);',
              'both in the month after the period, moved past weekends and holidays.'],
             'Periodo', ['Periodo:LONG', 'VtoCM:DATETIME', 'VtoContrib:DATETIME'],
             vencimientos(hasta_anio))


# Monthly interest before 2008 --------------------------------------------------------------

# Monthly rate of each month (simple interest), by ranges of months.
TASAS_MENSUALES = [
    ((1991, 1), (1991, 3), 0.05),
    ((1991, 4), (1992, 12), 0.03),
    ((1993, 1), (1995, 12), 0.02),
    ((1996, 1), (2001, 12), 0.015),
    ((2002, 1), (2002, 12), 0.03),
    ((2003, 1), (2007, 12), 0.02),
]


def tasa_del_mes(anio, mes):
    for desde, hasta, tasa in TASAS_MENSUALES:
        if desde <= (anio, mes) <= hasta:
            return tasa
    raise ValueError((anio, mes))


def intereses_mensuales():
    """Factor of a debt due in one month and paid in the same or a later month up to 12/2007.
    indice_min counts the whole months between the two months; indice_max also counts the
    month of payment (a started month counts whole)."""
    meses = [(a, m) for a in range(1991, 2008) for m in range(1, 13)]
    tasas = [tasa_del_mes(a, m) for a, m in meses]
    filas = []
    for i, (anio_vto, mes_vto) in enumerate(meses):
        acumulado = 0.0
        for j in range(i, len(meses)):
            anio_pago, mes_pago = meses[j]
            minimo = 1 + acumulado
            acumulado += tasas[j]
            maximo = 1 + acumulado
            filas.append((anio_pago, mes_pago, anio_vto, mes_vto, f'{maximo:.6f}', f'{minimo:.6f}'))
    return filas


# Minimums and tourism levy ------------------------------------------------------------------

# Fixed minimums by ranges of units, in amounts of 12/2009 (type, from, to, amount); type 6
# starts in 2018.
MINIMOS = [
    (1, 1, 20, 180), (1, 21, 50, 360), (1, 51, 100, 650), (1, 101, 99999, 1100),
    (2, 1, 10, 900), (2, 11, 20, 1600), (2, 21, 99999, 2600),
    (4, 1, 5, 250), (4, 6, 15, 600), (4, 16, 30, 1150), (4, 31, 99999, 2000),
    (5, 1, 1, 60), (5, 2, 5, 220), (5, 6, 10, 480), (5, 11, 99999, 900),
]
MINIMOS_DESDE_2018 = [
    (6, 1000, 2499, 4000), (6, 2500, 4999, 9000), (6, 5000, 9999, 18000),
    (6, 10000, 9999999, 35000),
]

# Per-unit minimums of type 3, in amounts of 12/2009 (code, description, amount, first range).
POR_UNIDAD = [
    (1, 'Habitación de hotel o apart hotel', 18, 200912),
    (2, 'Habitación de hostería, hospedaje o residencial', 12, 200912),
    (3, 'Cama de residencia geriátrica', 8, 200912),
    (4, 'Mesa de pool, billar o metegol', 10, 200912),
    (5, 'Surtidor de combustible', 45, 200912),
    (6, 'Cajero automático', 150, 200912),
    (7, 'Metro cuadrado de superficie de venta', 1.2, 200912),
    (8, 'Empleado en relación de dependencia', 25, 200912),
    (9, 'Butaca de sala de cine o teatro', 1.5, 200912),
    (10, 'Cancha deportiva de alquiler', 60, 201400),
]

# General minimum by employees, in amounts of 12/2009; the bands were redrawn in 2018.
GENERAL_HASTA_2017 = [(0, 1, 90), (2, 3, 150), (4, 5, 240), (6, 10, 400), (11, 20, 720),
                      (21, 50, 1300), (51, 100, 2400), (101, 200, 4200), (201, 99999, 7500)]
GENERAL_DESDE_2018 = [(0, 2, 110), (3, 5, 220), (6, 10, 400), (11, 25, 800), (26, 50, 1450),
                      (51, 100, 2400), (101, 250, 4600), (251, 99999, 8200)]

# Tourism levy scopes: (code, radio from, radio to, description, minimum of 12/2009, rate per
# mille until 2015, from 2016, from 2022).
RADIOS = {(1, 1): 'Radio 1', (2, 3): 'Radios 2 y 3', (4, 5): 'Radios 4 y 5',
          (1, 2): 'Radios 1 y 2', (3, 5): 'Radios 3 a 5', (2, 5): 'Radios 2 a 5',
          (1, 5): 'Radios 1 a 5'}
ALCANCES = [
    (1, 1, 1, 'Alojamiento turístico', 120, 2.5, 3.0, 3.0),
    (1, 2, 3, 'Alojamiento turístico', 90, 2.0, 2.5, 2.5),
    (1, 4, 5, 'Alojamiento turístico', 60, 1.5, 1.5, 2.0),
    (2, 1, 1, 'Gastronomía y bares', 80, 2.0, 2.0, 2.5),
    (2, 2, 3, 'Gastronomía y bares', 60, 1.5, 1.5, 2.0),
    (2, 4, 5, 'Gastronomía y bares', 40, 1.0, 1.0, 1.5),
    (3, 1, 5, 'Agencias de viajes y turismo', 70, 2.0, 2.0, 2.0),
    (4, 1, 2, 'Esparcimiento y espectáculos', 90, 2.0, 2.5, 2.5),
    (4, 3, 5, 'Esparcimiento y espectáculos', 60, 1.5, 1.5, 2.0),
    (5, 1, 1, 'Artículos regionales y recuerdos', 50, 1.5, 1.5, 1.5),
    (5, 2, 5, 'Artículos regionales y recuerdos', 35, 1.0, 1.0, 1.0),
    (6, 1, 5, 'Alquiler de vehículos y excursiones', 60, None, 1.5, 1.5),
]


def tasa_sela(desde, hasta_2015, desde_2016, desde_2022):
    if desde >= 202200:
        return desde_2022
    if desde >= 201600:
        return desde_2016
    return hasta_2015


def escribir_montos(carpeta):
    minimos, por_unidad, general, sela = [], [], [], []
    for desde, hasta, coef in TRAMOS_MONTOS:
        escala = MINIMOS + (MINIMOS_DESDE_2018 if desde >= 201800 else [])
        for tipo, d, h, monto in escala:
            minimos.append((tipo, d, h, texto_monto(redondear_monto(monto * coef)), desde, hasta))
        for codigo, descripcion, monto, primero in POR_UNIDAD:
            if desde >= primero:
                por_unidad.append((3, codigo, descripcion,
                                   texto_monto(redondear_monto(monto * coef)), desde, hasta))
        bandas = GENERAL_DESDE_2018 if desde >= 201800 else GENERAL_HASTA_2017
        for d, h, monto in bandas:
            general.append((d, h, texto_monto(redondear_monto(monto * coef)), desde, hasta))
        for codigo, rd, rh, nombre, minimo, *tasas in ALCANCES:
            tasa = tasa_sela(desde, *tasas)
            if tasa is not None:
                sela.append((codigo, rd, rh, f'{tasa:g}', texto_monto(redondear_monto(minimo * coef)),
                             f'{nombre} - {RADIOS[(rd, rh)]}', desde, hasta))
    rango = 'Amounts follow the municipal tariff updates (every two years until 2024, then yearly).'
    escribir(carpeta, 'ActMinimo',
             ['Fixed minimums of types 1, 2, 4, 5 and 6 by ranges of units (cocheras, habitaciones,',
              'máquinas, vehículos, m² of sales area).', rango],
             'Tipo, Desde, PeriodoDesde',
             ['Tipo:LONG', 'Desde:LONG', 'Hasta:LONG', 'Monto:CURRENCY', 'PeriodoDesde:LONG',
              'PeriodoHasta:LONG'], minimos)
    escribir(carpeta, 'ActMinPorUnidad',
             ['Amount per unit of minimum type 3. Units 7 and 8 admit base and quantity together:',
              'their minimum replaces base x rate only when larger.', rango],
             'Tipo, Codigo, PeriodoDesde',
             ['Tipo:LONG', 'Codigo:LONG', 'Descripcion:TEXTO(60)', 'Monto:CURRENCY',
              'PeriodoDesde:LONG', 'PeriodoHasta:LONG'], por_unidad)
    escribir(carpeta, 'ActMinGeneral',
             ['General minimum of a premises by its number of employees (0: the owner alone).', rango],
             'CantEmpleadosDesde, PeriodoDesde',
             ['CantEmpleadosDesde:LONG', 'CantEmpleadosHasta:LONG', 'Monto:CURRENCY',
              'PeriodoDesde:LONG', 'PeriodoHasta:LONG'], general)
    escribir(carpeta, 'ActSELA',
             ['Tourism levy scopes by zone (radio 1: centre and waterfront, 5: outskirts): rate',
              'per mille and minimum per activity. Rates revised in 2016 and 2022.', rango],
             'Codigo, RadioDesde, PeriodoDesde',
             ['Codigo:LONG', 'RadioDesde:LONG', 'RadioHasta:LONG', 'Alicuota:DOUBLE',
              'Minimo:CURRENCY', 'Descripcion:TEXTO(60)', 'PeriodoDesde:LONG', 'PeriodoHasta:LONG'],
             sela)


def main():
    sistema = RAIZ / 'data' / 'sistema'
    escribir_vencimientos(sistema, 2035)
    escribir(sistema, 'InteresMensual',
             ['Interest factors (1 + rate) of a debt due in one month and paid in a later month,',
              'for due months 01/1991 to 12/2007. Simple interest at these monthly rates:',
              ', '.join(f'{d[1]:02}/{d[0]}-{h[1]:02}/{h[0]} {t:g}' for d, h, t in TASAS_MENSUALES)],
             'AnioVto, MesVto, AnioPago, MesPago',
             ['AnioPago:LONG', 'MesPago:LONG', 'AnioVto:LONG', 'MesVto:LONG', 'indice_max:DOUBLE',
              'indice_min:DOUBLE'], intereses_mensuales())
    escribir_montos(sistema)
    if '--actualizacion' in sys.argv[1:]:
        escribir_vencimientos(RAIZ / 'data' / 'actualizacion', 2036)


if __name__ == '__main__':
    main()
