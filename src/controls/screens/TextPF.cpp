/*
 * Builds a period field from two editable combo boxes, one for the month and one for the year, and
 * keeps what is typed in them within ReglasPeriodo's rules. Keys are screened in eventFilter
 * before they reach a box. A full box is checked in alEscribir, and a box losing focus is checked
 * in alCambiarFoco, with any complaint shown by fallar. Text joins the two boxes through
 * ReglasPeriodo and setText splits a value back into them. The QHBoxLayout built in the
 * constructor is reordered by disponer whenever the style changes, so the boxes must stay in that
 * layout.
 */
#include "controls/screens/TextPF.h"

#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "controls/ReglasPeriodo.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
const QString kTitulo = QStringLiteral("Dato incorrecto");

// Makes a box that takes at most largo characters, is wide enough for them, and never adds typed
// text to its list.
QComboBox* nuevaCaja(QWidget* padre, int largo) {
    auto* c = new QComboBox(padre);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // Inline completion would fill the box ahead of the typing rules.
    c->setCompleter(nullptr);
    c->lineEdit()->setMaxLength(largo);
    c->setMinimumContentsLength(largo);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMaxVisibleItems(13);
    return c;
}

// Pads a non-negative whole number with leading zeros to largo digits, so "7" with largo 2 gives
// "07". Anything else, such as "", "-3" or "ab", is returned unchanged, and a longer number such
// as "123" is not cut.
QString rellenar(const QString& texto, int largo) {
    bool numero = false;
    const int n = texto.toInt(&numero);
    return numero && n >= 0 ? QStringLiteral("%1").arg(n, largo, 10, QLatin1Char('0')) : texto;
}
}  // namespace

TextPF::TextPF(QWidget* padre)
    : QWidget(padre), mes_(nuevaCaja(this, 2)), anio_(nuevaCaja(this, 4)) {
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(4);
    capa->addWidget(mes_);
    capa->addWidget(anio_);
    capa->addStretch();
    mes_->setAccessibleName(QStringLiteral("Mes"));
    anio_->setAccessibleName(QStringLiteral("Año"));
    for (QComboBox* c : {mes_, anio_}) {
        c->installEventFilter(this);
        connect(c, &QComboBox::editTextChanged, this, &TextPF::Change);
        // textEdited fires only for the user's typing, so the checks in alEscribir do not run when
        // ponerTexto or setText change a box.
        connect(c->lineEdit(), &QLineEdit::textEdited, this,
                [this, c](const QString& t) { alEscribir(c, t); });
    }
    llenarMeses();
    llenarAnios();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Focus changes are watched application-wide so the field can tell when focus leaves for any
    // other widget, not only when it moves between its own boxes.
    connect(qApp, &QApplication::focusChanged, this, &TextPF::alCambiarFoco);
    disponer();
}

void TextPF::llenarMeses() {
    const QString antes = mes_->currentText();
    // Signals stay blocked until the function returns, so clearing the list and restoring the old
    // text emit no Change.
    const QSignalBlocker b(mes_);
    mes_->clear();
    // Months run 01 to 12, or 00 to 12 when AceptarMes00 is set.
    for (int m = mes00_ ? 0 : 1; m <= 12; ++m) {
        mes_->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    }
    // The text shown before the refill is kept, even when it is no longer in the list.
    ponerTexto(mes_, antes);
}

void TextPF::llenarAnios() {
    const QString antes = anio_->currentText();
    const QSignalBlocker b(anio_);
    anio_->clear();
    // With the default range of 1950 to 2999 this adds 1050 four-digit entries.
    for (int a = anioMin_; a <= anioMax_; ++a) {
        anio_->addItem(QStringLiteral("%1").arg(a, 4, 10, QLatin1Char('0')));
    }
    ponerTexto(anio_, antes);
}

void TextPF::setAñoMin(int anio) {
    fijarRango(anio, anioMax_);
}

void TextPF::setAñoMax(int anio) {
    fijarRango(anioMin_, anio);
}

void TextPF::fijarRango(int minimo, int maximo) {
    // Both bounds are stored only after the check, so a refused call leaves the old range and list
    // as they were; setAñoMin(3000) against the default maximum of 2999 is refused.
    if (maximo < minimo) {
        mensajesControles(this).Mostrar(
            clsMsgBox::Icono::Critico, kTitulo,
            QStringLiteral("El año máximo no puede ser menor al mínimo"));
        return;
    }
    anioMin_ = minimo;
    anioMax_ = maximo;
    llenarAnios();
}

void TextPF::setAceptarMes00(bool acepta) {
    mes00_ = acepta;
    llenarMeses();
}

void TextPF::setEstilo(int estilo) {
    estilo_ = estilo;
    disponer();
}

void TextPF::setSelector(int selector) {
    selector_ = selector;
    disponer();
}

void TextPF::disponer() {
    // The layout is the one made in the constructor; removing the boxes and reinserting them at 0
    // and 1 puts them in the style's order ahead of the stretch.
    auto* capa = static_cast<QHBoxLayout*>(layout());
    capa->removeWidget(mes_);
    capa->removeWidget(anio_);
    const bool anioPrimero = estilo_ == AnioMes;
    capa->insertWidget(0, anioPrimero ? anio_ : mes_);
    capa->insertWidget(1, anioPrimero ? mes_ : anio_);
    mes_->setVisible(estilo_ != SoloAnio);
    anio_->setVisible(estilo_ != SoloMes);
    if (anioPrimero) {
        setTabOrder(anio_, mes_);
    } else {
        setTabOrder(mes_, anio_);
    }
    // Focus given to the field lands on its first box: the year for AnioMes and SoloAnio, the
    // month otherwise.
    setFocusProxy(anioPrimero || estilo_ == SoloAnio ? anio_ : mes_);
    const QString sinBoton = QStringLiteral(
        "QComboBox::drop-down { width: 0px; border: none; }"
        " QComboBox::down-arrow { image: none; }");
    // Selector 2 or 3 hides the month's drop-down button and 1 or 3 the year's, by making its area
    // zero wide.
    mes_->setStyleSheet(selector_ == 2 || selector_ == 3 ? sinBoton : QString());
    anio_->setStyleSheet(selector_ == 1 || selector_ == 3 ? sinBoton : QString());
}

void TextPF::setLocked(bool bloqueado) {
    bloqueado_ = bloqueado;
    // Read-only stops typing in the line edits; eventFilter also swallows the clicks and keys that
    // would open or step through the lists.
    mes_->lineEdit()->setReadOnly(bloqueado);
    anio_->lineEdit()->setReadOnly(bloqueado);
}

void TextPF::setColorFondo(const QColor& color) {
    for (QComboBox* c : {mes_, anio_}) {
        QPalette p = c->palette();
        p.setColor(QPalette::Base, color);
        c->setPalette(p);
    }
}

void TextPF::setColorTexto(const QColor& color) {
    for (QComboBox* c : {mes_, anio_}) {
        QPalette p = c->palette();
        p.setColor(QPalette::Text, color);
        c->setPalette(p);
    }
}

void TextPF::setTip(const QString& tip) {
    mes_->setToolTip(tip);
    anio_->setToolTip(tip);
}

QString TextPF::Text() const {
    // Each part is padded before composing, so a month typed as "3" is read as "03".
    return ReglasPeriodo::componer(rellenar(mes_->currentText(), 2),
                                   rellenar(anio_->currentText(), 4), formato_);
}

QVariant TextPF::DataTexto() const {
    const QString t = Text();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

void TextPF::setText(const QString& texto) {
    QString mes;
    QString anio;
    // A part that the style hides is cleared instead of taking the value's text.
    ReglasPeriodo::separar(texto, formato_, &mes, &anio);
    ponerTexto(mes_, estilo_ == SoloAnio ? QString() : mes);
    ponerTexto(anio_, estilo_ == SoloMes ? QString() : anio);
}

void TextPF::ponerTexto(QComboBox* caja, const QString& texto) {
    // An exact match selects the list item; otherwise the index is set to -1 and the text is
    // written straight into the edit, which also serves to empty a box.
    const int i = caja->findText(texto);
    caja->setCurrentIndex(i);
    if (i < 0) {
        caja->setEditText(texto);
    }
}

bool TextPF::contiene(const QWidget* w) const {
    return w != nullptr && isAncestorOf(w);
}

// Only the two boxes are filtered; returning true swallows the event.
bool TextPF::eventFilter(QObject* objeto, QEvent* evento) {
    auto* caja = qobject_cast<QComboBox*>(objeto);
    if (caja == nullptr) {
        return QWidget::eventFilter(objeto, evento);
    }
    if (bloqueado_ && (evento->type() == QEvent::MouseButtonPress ||
                       evento->type() == QEvent::MouseButtonDblClick)) {
        return true;
    }
    if (evento->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(objeto, evento);
    }
    auto* e = static_cast<QKeyEvent*>(evento);
    const QString texto = e->text();
    // While locked, any key that types a character or would open or step the list (Up, Down, F4)
    // is swallowed; Tab and other navigation keys still pass.
    if (bloqueado_) {
        return !texto.isEmpty() || e->key() == Qt::Key_Down || e->key() == Qt::Key_Up ||
               e->key() == Qt::Key_F4;
    }
    // Editing keys and keys without a printable character go to the box untouched, so only typed
    // characters meet the rule.
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ||
        texto.isEmpty() || texto.at(0).unicode() < 32) {
        return false;
    }
    QLineEdit* linea = caja->lineEdit();
    const bool haySeleccion = linea->hasSelectedText();
    const bool todo = haySeleccion && linea->selectedText() == linea->text();
    // The length limit passed is 2 for the month and 4 for the year; a refused character is
    // swallowed.
    return !ReglasPeriodo::aceptaTecla(linea->text(), haySeleccion, todo, caja == mes_ ? 2 : 4,
                                       texto.at(0));
}

void TextPF::alEscribir(QComboBox* caja, const QString& texto) {
    // A full month is checked at once and, in MesAnio order, focus jumps to the year with its text
    // selected so that typing replaces it.
    if (caja == mes_ && texto.size() == 2) {
        if (revisar(mes_) && anioDespuesDelMes() && anio_->isVisible() && anio_->isEnabled()) {
            anio_->setFocus(Qt::TabFocusReason);
            anio_->lineEdit()->selectAll();
        }
    } else if (caja == anio_ && texto.size() == 4 && anioDespuesDelMes()) {
        revisar(anio_);
    }
}

void TextPF::alCambiarFoco(QWidget* antes, QWidget* ahora) {
    // Boxes and drop-downs that open in their own window do not count as leaving.
    if (revisando_ || ahora == nullptr || ahora->window() != window() || !contiene(antes)) {
        return;
    }
    // The box that held focus; focus inside a box may sit on its line edit, hence the ancestor
    // test.
    QComboBox* caja = anio_->isAncestorOf(antes) || antes == anio_ ? anio_ : mes_;
    // Focus still inside the same box is not a leave.
    if (contiene(ahora) && (caja->isAncestorOf(ahora) || ahora == caja)) {
        return;
    }
    // The pair check runs only when the box left was valid and focus has left the whole field;
    // moving between the two boxes checks just the box left.
    if (!revisar(caja) || contiene(ahora)) {
        return;
    }
    if (estilo_ != MesAnio && estilo_ != AnioMes) {
        return;
    }
    // In the two-box styles a period needs both parts or neither; the empty part gets the message
    // and the focus.
    const bool hayMes = !mes_->currentText().isEmpty();
    const bool hayAnio = !anio_->currentText().isEmpty();
    if (hayAnio && !hayMes) {
        fallar(mes_, QStringLiteral("Debe ingresar el mes"));
    } else if (hayMes && !hayAnio) {
        fallar(anio_, QStringLiteral("Debe ingresar el año"));
    }
}

bool TextPF::revisar(QComboBox* caja) {
    const QString texto = caja->currentText();
    QString normal = texto;
    // normal receives the normalized text, and a non-empty message means the text is refused.
    const QString mensaje = caja == mes_
                                ? ReglasPeriodo::validarMes(texto, mes00_, &normal)
                                : ReglasPeriodo::validarAnio(texto, anioMin_, anioMax_, &normal);
    if (!mensaje.isEmpty()) {
        // A refused text is cleared before the message, so the box no longer holds it when focus
        // returns.
        ponerTexto(caja, QString());
        fallar(caja, mensaje);
        return false;
    }
    if (normal != texto) {
        // An accepted text is rewritten in its normalized form only when it differs.
        ponerTexto(caja, normal);
    }
    return true;
}

void TextPF::fallar(QComboBox* caja, const QString& mensaje) {
    // revisando_ makes alCambiarFoco ignore the focus moves the message causes, so no second check
    // or message starts while this one is open.
    revisando_ = true;
    mensajesControles(this).Mostrar(clsMsgBox::Icono::Critico, kTitulo, mensaje);
    revisando_ = false;
    // Focus goes back to the box only when the box can take it.
    if (caja->isEnabled() && caja->isVisible()) {
        caja->setFocus(Qt::OtherFocusReason);
    }
}
