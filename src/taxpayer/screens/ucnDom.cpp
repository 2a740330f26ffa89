/*
 * Address-entry control: a two-line read-only box showing the owner's addresses as Domicilios
 * formats them, plus a button that opens frmDomicilios. It keeps its own copy of the
 * configuration, which the dialog reads by reference, so Configurar and Set_Campo take effect in
 * the next dialog. The backup, reset, commit and new-reference calls hand that configuration to
 * Domicilios, and the Inicio flag decides whether the next opening makes the backup.
 */
#include "taxpayer/screens/ucnDom.h"

#include "base/almacen/ErrorBase.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "taxpayer/Domicilios.h"
#include "taxpayer/screens/frmDomicilios.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QToolButton>

ucnDom::ucnDom(QWidget* padre)
    : QWidget(padre), caja_(new QPlainTextEdit(this)), boton_(new QToolButton(this)) {
    auto* capa = new QHBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(4);
    capa->addWidget(caja_, 1);
    capa->addWidget(boton_, 0, Qt::AlignTop);
    caja_->setReadOnly(true);
    // The box never takes focus; setFocusProxy below sends focus to the button, so tabbing onto
    // the control lands on "...".
    caja_->setFocusPolicy(Qt::NoFocus);
    caja_->setLineWrapMode(QPlainTextEdit::NoWrap);
    caja_->setBackgroundRole(QPalette::Button);
    QPalette gris = caja_->palette();
    // Painting the Base role with the Button colour gives the read-only box its grey look.
    gris.setColor(QPalette::Base, gris.color(QPalette::Button));
    caja_->setPalette(gris);
    const int lineas = 2;
    // The height fits exactly two lines: the line spacing doubled, plus the frame and document
    // margin at top and bottom. E.g. with 16-pixel spacing, a 1-pixel frame and a margin of 4,
    // that is 32 + 10 = 42.
    caja_->setFixedHeight(caja_->fontMetrics().lineSpacing() * lineas +
                          2 * (caja_->frameWidth() + int(caja_->document()->documentMargin())));
    boton_->setText(QStringLiteral("..."));
    boton_->setToolTip(QStringLiteral("Modificar Domicilio"));
    boton_->setAccessibleName(QStringLiteral("Modificar Domicilio"));
    setFocusProxy(boton_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(boton_, &QToolButton::clicked, this, &ucnDom::abrirDialogo);
}

void ucnDom::Configurar(const ConfiguracionDomicilio& configuracion) {
    c_ = configuracion;
    // Empty titles get defaults; the accept and information titles share "Advertencia:".
    if (c_.tituloError.isEmpty()) {
        c_.tituloError = QStringLiteral("Atención:");
    }
    if (c_.tituloAcepta.isEmpty()) {
        c_.tituloAcepta = QStringLiteral("Advertencia:");
    }
    if (c_.tituloInformacion.isEmpty()) {
        c_.tituloInformacion = QStringLiteral("Advertencia:");
    }
}

// Replaces the first field that has the same slot, or appends the new one, so each call adds at
// most one field for its slot.
void ucnDom::Set_Campo(const CampoDomicilio& campo) {
    for (CampoDomicilio& f : c_.campos) {
        if (f.slot == campo.slot) {
            f = campo;
            return;
        }
    }
    c_.campos.append(campo);
}

CampoDomicilio ucnDom::Get_Campo(int slot) const {
    const CampoDomicilio* f = Domicilios::campo(c_, slot);
    // An unknown slot gives a default-built field.
    return f != nullptr ? *f : CampoDomicilio{};
}

void ucnDom::Refrescar() {
    caja_->setPlainText(DarDomicilios());
}

QString ucnDom::DarDomicilios() const {
    // Without a database the text is empty, so HayDomicilio becomes false after Refrescar.
    return c_.base != nullptr ? Domicilios::DarDomicilios(c_) : QString();
}

QString ucnDom::DarDomicilios3(const QVector<int>& casillas) const {
    return c_.base != nullptr ? Domicilios::DarDomicilios3(c_, casillas) : QString();
}

// Reads the text shown in the box, not the database, so it reflects the last Refrescar or Limpiar.
bool ucnDom::HayDomicilio() const {
    return !caja_->toPlainText().isEmpty();
}

void ucnDom::ResetearCopia() {
    Domicilios::ResetearCopia(c_);
}

void ucnDom::CommitearCopia() {
    Domicilios::CommitearCopia(c_);
}

void ucnDom::Nuevo_Update(long CodReferencia) {
    Domicilios::Nuevo_Update(c_, CodReferencia);
}

void ucnDom::Limpiar() {
    caja_->clear();
}

void ucnDom::abrirDialogo() {
    // An unconfigured control opens nothing.
    if (c_.base == nullptr) {
        return;
    }
    try {
        frmDomicilios dialogo(*this, window());
        if (Inicio) {
            // If CrearCopia throws, Inicio stays true and neither Click nor the dialog happens, so
            // the next click tries the backup again.
            Domicilios::CrearCopia(c_);
            // Disarmed once the backup succeeds; setting Inicio back to true arms it for the next
            // opening.
            Inicio = false;
        }
        // Only now may the owner screen undo the edit: undoing without a backup would put
        // back an empty one, deleting every address of the owner kind.
        emit Click();
        dialogo.preparar();
        abrirModal(dialogo);
        // Refreshed after every close, whether the dialog was accepted or cancelled.
        Refrescar();
    } catch (const ErrorBase& e) {
        mensajesControles(this).Mostrar(clsMsgBox::Icono::Exclamacion, c_.tituloError,
                                        e.descripcion());
    }
}
