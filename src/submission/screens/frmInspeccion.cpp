/*
 * Builds the inspector window: buttons to pick a submission file and a secret key, a switch for
 * listing the records, a verdict line and a read-only fixed-width report. Every change (a new
 * file, a new key or the switch) goes through mostrar. mostrar reads the chosen file again with
 * the current key and rewrites both the verdict and the report from one Resultado.
 */
#include "submission/screens/frmInspeccion.h"

#include "controls/screens/DialogoArchivo.h"
#include "submission/InspeccionArchivo.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Clave starts with the sealing tool looked up beside the executable and no secret key. A sealed
// file is therefore first reported as needing a key.
frmInspeccion::frmInspeccion(QWidget* padre)
    : QDialog(padre),
      LblResultado(new QLabel()),
      ChkRegistros(new QCheckBox(QStringLiteral("Mostrar los &registros"))),
      TxtInforme(new QPlainTextEdit()),
      CmdAbrir(new QPushButton(QStringLiteral("&Abrir archivo…"))),
      CmdClave(new QPushButton(QStringLiteral("Clave &secreta…"))),
      Clave{QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("ludro")),
            QString()} {
    setWindowTitle(QStringLiteral("Inspeccionar archivo de presentación"));
    TxtInforme->setReadOnly(true);
    // With no wrapping and a fixed font, each report line stays one screen line and aligned
    // columns stay aligned.
    TxtInforme->setLineWrapMode(QPlainTextEdit::NoWrap);
    TxtInforme->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ChkRegistros->setChecked(true);
    LblResultado->setWordWrap(true);
    auto* arriba = new QHBoxLayout();
    arriba->addWidget(CmdAbrir);
    arriba->addWidget(CmdClave);
    arriba->addWidget(ChkRegistros);
    arriba->addStretch(1);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Close);
    botones->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Cerrar"));
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(arriba);
    capa->addWidget(LblResultado);
    capa->addWidget(TxtInforme, 1);
    capa->addWidget(botones);
    resize(820, 560);

    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ChkRegistros, &QCheckBox::toggled, this, &frmInspeccion::mostrar);
    connect(CmdAbrir, &QPushButton::clicked, this, [this] {
        const QString ruta = DialogoArchivo::abrir(
            this, QStringLiteral("Archivo de presentación"),
            QStringLiteral("Archivos de presentación (*.dat);;Todos los archivos (*)"),
            QStringLiteral("presentacion"));
        if (!ruta.isEmpty()) {
            Inspeccionar(ruta);
        }
    });
    connect(CmdClave, &QPushButton::clicked, this, [this] {
        const QString ruta =
            DialogoArchivo::abrir(this, QStringLiteral("Clave secreta para archivos de CD"),
                                  QStringLiteral("Claves secretas (*.sec);;Todos los archivos (*)"),
                                  QStringLiteral("clave"));
        // Choosing a key re-reads the current file at once; before any file is chosen, mostrar
        // returns without doing anything.
        if (!ruta.isEmpty()) {
            Clave.secreta = ruta;
            mostrar();
        }
    });
}

void frmInspeccion::Inspeccionar(const QString& ruta) {
    ruta_ = ruta;
    mostrar();
}

void frmInspeccion::mostrar() {
    if (ruta_.isEmpty()) {
        return;
    }
    const InspeccionArchivo::Resultado r = InspeccionArchivo::InspeccionarArchivo(ruta_, Clave);
    // A sealed file that could not be opened is tested first, because it is also not legible and
    // would otherwise get the plainer message. A legible file then gets the verdict of Aprobado.
    LblResultado->setText(
        !r.legible && r.sellado
            ? QStringLiteral("Es un archivo para CD: elija su clave secreta con «Clave secreta…».")
        : !r.legible ? QStringLiteral("No es un archivo de presentación legible.")
        : InspeccionArchivo::Aprobado(r)
            ? QStringLiteral("El archivo pasa todas las verificaciones.")
            : QStringLiteral("El archivo no pasa las verificaciones: vea los problemas al final."));
    TxtInforme->setPlainText(InspeccionArchivo::Informe(r, ruta_, ChkRegistros->isChecked()));
}
