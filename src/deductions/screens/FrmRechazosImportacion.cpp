/*
 * Shows the refused lines of an import in a read-only, unwrapped text box, one "Línea n: reason"
 * per line, under a notice with their count; texto gives back exactly that text.
 */
#include "deductions/screens/FrmRechazosImportacion.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

FrmRechazosImportacion::FrmRechazosImportacion(const QVector<LineaRechazada>& rechazadas,
                                               QWidget* padre)
    : QDialog(padre), lista_(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Importación de Retenciones / Percepciones"));
    auto* capa = new QVBoxLayout(this);
    auto* aviso = new QLabel(
        QStringLiteral("No se importó ningún comprobante. Líneas del archivo con errores: %1. "
                       "Corríjalas y vuelva a importar el archivo.")
            .arg(rechazadas.size()),
        this);
    aviso->setWordWrap(true);
    capa->addWidget(aviso);
    QStringList lineas;
    lineas.reserve(rechazadas.size());
    for (const LineaRechazada& r : rechazadas) {
        // The line number and reason come from each LineaRechazada as given, in the order
        // received.
        lineas << QStringLiteral("Línea %1: %2").arg(r.numero).arg(r.mensaje);
    }
    lista_->setReadOnly(true);
    lista_->setLineWrapMode(QPlainTextEdit::NoWrap);
    lista_->setPlainText(lineas.join(QLatin1Char('\n')));
    capa->addWidget(lista_, 1);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    capa->addWidget(botones);
    resize(560, 360);
}

QString FrmRechazosImportacion::texto() const {
    return lista_->toPlainText();
}
