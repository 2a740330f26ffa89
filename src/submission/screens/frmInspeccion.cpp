#include "submission/screens/frmInspeccion.h"

#include "controls/screens/DialogoArchivo.h"
#include "submission/InspeccionArchivo.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmInspeccion::frmInspeccion(QWidget* padre)
    : QDialog(padre),
      LblResultado(new QLabel()),
      ChkRegistros(new QCheckBox(QStringLiteral("Mostrar los &registros"))),
      TxtInforme(new QPlainTextEdit()),
      CmdAbrir(new QPushButton(QStringLiteral("&Abrir archivo…"))) {
    setWindowTitle(QStringLiteral("Inspeccionar archivo de presentación"));
    TxtInforme->setReadOnly(true);
    TxtInforme->setLineWrapMode(QPlainTextEdit::NoWrap);
    TxtInforme->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ChkRegistros->setChecked(true);
    LblResultado->setWordWrap(true);
    auto* arriba = new QHBoxLayout();
    arriba->addWidget(CmdAbrir);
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
}

void frmInspeccion::Inspeccionar(const QString& ruta) {
    ruta_ = ruta;
    mostrar();
}

void frmInspeccion::mostrar() {
    if (ruta_.isEmpty()) {
        return;
    }
    const InspeccionArchivo::Resultado r = InspeccionArchivo::InspeccionarArchivo(ruta_);
    LblResultado->setText(
        !r.legible ? QStringLiteral("No es un archivo de presentación legible.")
        : InspeccionArchivo::Aprobado(r)
            ? QStringLiteral("El archivo pasa todas las verificaciones.")
            : QStringLiteral("El archivo no pasa las verificaciones: vea los problemas al final."));
    TxtInforme->setPlainText(InspeccionArchivo::Informe(r, ruta_, ChkRegistros->isChecked()));
}
