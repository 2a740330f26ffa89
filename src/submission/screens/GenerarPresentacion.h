#pragma once

class ClsSistema;
class GeneradorRegistros;
class QWidget;

// What a settlement, payment or fines screen does to file a submission: the records are
// written by generador under the progress window and checked, and when they pass the user
// takes the file to the internet (and, for a settlement of form type 1, to CD) in the
// destination window. False when the records did not pass (the user has been told why).
bool GenerarPresentacion(ClsSistema& sistema, GeneradorRegistros& generador, QWidget* padre);
