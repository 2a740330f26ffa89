#include "controls/screens/CajasNumero.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

CajasNumero::CajasNumero(const QVector<int>& largos, QWidget* padre) : QWidget(padre) {
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(2);
    for (int i = 0; i < largos.size(); ++i) {
        if (i > 0) {
            capa->addWidget(new QLabel(QStringLiteral("/"), this));
        }
        auto* caja = new QLineEdit(this);
        caja->setMaxLength(largos[i]);
        // Pasted text holds digits only, like typed text.
        caja->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), caja));
        caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QString(largos[i] + 2, '0')) +
                            12);
        caja->installEventFilter(this);
        connect(caja, &QLineEdit::textChanged, this, &CajasNumero::Change);
        capa->addWidget(caja);
        cajas_.append(caja);
    }
    capa->addStretch(1);
    if (!cajas_.isEmpty()) {
        setFocusProxy(cajas_.first());
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString CajasNumero::texto() const {
    QString t;
    for (const QLineEdit* c : cajas_) {
        t += c->text();
    }
    return t;
}

void CajasNumero::setTexto(const QString& texto) {
    int desde = 0;
    for (QLineEdit* c : cajas_) {
        c->setText(texto.mid(desde, c->maxLength()));
        desde += c->maxLength();
    }
}

void CajasNumero::Limpiar() {
    for (QLineEdit* c : cajas_) {
        c->clear();
    }
}

void CajasNumero::pasarA(int indice) {
    QLineEdit* c = cajas_.value(indice);
    if (c != nullptr && c->isVisible() && c->isEnabled()) {
        c->setFocus(Qt::OtherFocusReason);
    }
}

void CajasNumero::completar(int indice) {
    QLineEdit* c = cajas_[indice];
    const QString t = c->text().trimmed();
    bool numero = t.isEmpty();
    if (!numero) {
        t.toULongLong(&numero);
    }
    if (numero) {
        c->setText(t.rightJustified(c->maxLength(), QLatin1Char('0')));
    }
}

bool CajasNumero::tecla(int indice, QKeyEvent* e) {
    QLineEdit* c = cajas_[indice];
    const bool lleno = c->text().size() >= c->maxLength();
    const bool alFinal = c->cursorPosition() == c->text().size() && !c->hasSelectedText();
    const bool alPrincipio = c->cursorPosition() == 0 && !c->hasSelectedText();
    const bool hayOtra = indice + 1 < cajas_.size();
    if (e->key() == Qt::Key_Right && lleno && alFinal && hayOtra) {
        pasarA(indice + 1);
        return true;
    }
    if ((e->key() == Qt::Key_Left || e->key() == Qt::Key_Backspace) && alPrincipio && indice > 0) {
        pasarA(indice - 1);
        return true;
    }
    const QString texto = e->text();
    if (texto.isEmpty() || !texto.at(0).isPrint()) {
        return false;
    }
    if (texto.size() != 1 || texto.at(0) < QLatin1Char('0') || texto.at(0) > QLatin1Char('9')) {
        return true;
    }
    if (lleno && alFinal && hayOtra) {
        // The digit goes on in the next box, so a whole number can be typed in one go.
        QLineEdit* siguiente = cajas_[indice + 1];
        if (siguiente->isEnabled()) {
            pasarA(indice + 1);
            siguiente->end(false);
            siguiente->insert(texto);
        }
        return true;
    }
    return false;
}

bool CajasNumero::eventFilter(QObject* objeto, QEvent* evento) {
    const int indice = cajas_.indexOf(static_cast<QLineEdit*>(objeto));
    if (indice < 0) {
        return QWidget::eventFilter(objeto, evento);
    }
    QLineEdit* c = cajas_[indice];
    switch (evento->type()) {
        case QEvent::KeyPress:
            return tecla(indice, static_cast<QKeyEvent*>(evento));
        case QEvent::FocusIn: {
            // After the box's own handling, which selects everything when tabbing in.
            c->event(evento);
            c->deselect();
            c->end(false);
            return true;
        }
        case QEvent::FocusOut:
            if (c->isEnabled() &&
                static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason &&
                static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
                completar(indice);
            }
            return false;
        default:
            return QWidget::eventFilter(objeto, evento);
    }
}
