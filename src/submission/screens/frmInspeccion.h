#pragma once

#include "submission/InspeccionArchivo.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Inspeccionar archivo de presentación": what the inspector tells of a submission file the
// user chooses (a declaration, payment or fine file, plain or for the internet), in a window:
// its records field by field and every check that fails, by line, record type and field. A
// sealed CD file opens with the secret key file the user chooses.
class frmInspeccion : public QDialog {
    Q_OBJECT
  public:
    explicit frmInspeccion(QWidget* padre = nullptr);

    // Reads the file and shows what it holds.
    void Inspeccionar(const QString& ruta);

    QLabel* LblResultado;
    QCheckBox* ChkRegistros;
    QPlainTextEdit* TxtInforme;
    QPushButton* CmdAbrir;
    QPushButton* CmdClave;
    // The sealing tool beside the program, and the secret key chosen.
    InspeccionArchivo::ClaveCD Clave;

  private:
    void mostrar();

    QString ruta_;
};
