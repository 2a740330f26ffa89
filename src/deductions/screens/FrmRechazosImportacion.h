#pragma once

#include "deductions/ImportacionRetenciones.h"

#include <QDialog>

class QPlainTextEdit;

// The lines of an imported file that were refused, each with its number and the reason, so
// that the user can mend the file; nothing of it was added.
class FrmRechazosImportacion : public QDialog {
    Q_OBJECT
  public:
    FrmRechazosImportacion(const QVector<LineaRechazada>& rechazadas, QWidget* padre = nullptr);

    // The list as shown, one refused line per line.
    QString texto() const;

  private:
    QPlainTextEdit* lista_;
};
