#pragma once

class QLabel;

// A sunken label that shows a computed amount, right-aligned, at least `anchoTwips` wide;
// `negrita` for a total.
QLabel* EtiquetaImporte(int anchoTwips, bool negrita = false);
