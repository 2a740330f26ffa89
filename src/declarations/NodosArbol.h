/*
 * Fixed numeric codes for the nodes of the navigation trees, shared by the levy descriptions and
 * the declaration screens so that all of them compare against the same values. The codes are not
 * contiguous, and TodaLaDeclaracion is negative, so it cannot match any node code listed here.
 */
#pragma once

// Codes of the nodes of the navigation trees.
namespace Nodo {

constexpr long Raiz = 1;
constexpr long DatosGenerales = 2;
constexpr long Empresa = 3;
constexpr long Firmante = 4;
constexpr long Locales = 5;
constexpr long Actividades = 6;
constexpr long VolantesPago = 7;
constexpr long Intereses = 8;
constexpr long PagoPrevio = 9;
constexpr long Multas = 10;
constexpr long Declaraciones = 11;
constexpr long CargaDeclaraciones = 12;
constexpr long DeterminacionVoRT = 14;
constexpr long DeclaracionVoRT = 15;
constexpr long OtrosCreditos = 18;
constexpr long Retenciones = 19;
constexpr long Percepciones = 20;
constexpr long Liquidacion = 21;
constexpr long VolantesVoRT = 22;
constexpr long VolantesSeLA = 23;
constexpr long DeclaracionActual = 24;
constexpr long Anuales = 25;
constexpr long DeterminacionSeLA = 26;
constexpr long DeclaracionSeLA = 27;
constexpr long LiquidacionSeLA = 28;
constexpr long Mensuales = 10000;
// The whole declaration, for deleting.
constexpr long TodaLaDeclaracion = -1;

}  // namespace Nodo
