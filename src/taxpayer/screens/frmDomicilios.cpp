/*
 * Modal dialog that edits one owner's address using the slot configuration of the ucnDom that
 * opens it. construir lays out a grid of the visible text fields and the province, packing short
 * fields up to three to a row, and fixes the tab order. preparar then loads the province list,
 * shows the stored row or the defaults, and sets which fields can be edited. On Aceptar the fields
 * are collected by datos, checked by Domicilios::Validar and stored with Guardar; a validation
 * problem or an ErrorBase keeps the dialog open. The configuration is held by reference, so the
 * control has to outlive the dialog.
 */
#include "taxpayer/screens/frmDomicilios.h"

#include "base/almacen/ErrorBase.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/MensajesControles.h"
#include "controls/screens/Pinturas.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/a_c_graph.h"
#include "taxpayer/screens/ucnDom.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSet>

namespace {

// Short fields share a row; long ones take a row of their own.
constexpr int kLargoCorto = 10;
constexpr int kPorFila = 3;

// A caption with a mnemonic on the first letter that no other caption of the dialog uses.
QString conAtajo(const QString& titulo, QSet<QChar>& usadas) {
    for (int i = 0; i < titulo.size(); ++i) {
        const QChar letra = titulo[i].toLower();
        if (letra.isLetter() && !usadas.contains(letra)) {
            usadas.insert(letra);
            QString t = titulo;
            return t.insert(i, QLatin1Char('&'));
        }
    }
    return titulo;
}

}  // namespace

frmDomicilios::frmDomicilios(ucnDom& control, QWidget* padre)
    : QDialog(padre),
      control_(control),
      c_(control.configuracion()),
      detalle_(new QGroupBox(this)),
      marcoTipo_(new QGroupBox(QStringLiteral("Tipo:"), this)),
      fiscal_(new QRadioButton(QStringLiteral("&Fiscal"), marcoTipo_)),
      otro_(new QRadioButton(QStringLiteral("&Otro"), marcoTipo_)),
      sinNumero_(new QCheckBox(QStringLiteral("Sin Número"), this)),
      barra_(new ZERTBot(this)) {
    setWindowTitle(control.DescFormulario);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* tipos = new QHBoxLayout(marcoTipo_);
    tipos->addWidget(fiscal_);
    tipos->addWidget(otro_);
    tipos->addStretch();
    barra_->setBotones({ZERTBot::Aceptar, ZERTBot::Cancelar});
    barra_->setEstado(ZERTBot::kEditando);
    barra_->setImage(control.BotImagen.isNull() ? Pinturas::fondoBarra() : control.BotImagen);
    barra_->setStretch(true);
    connect(barra_, &ZERTBot::BotonAceptar, this, &frmDomicilios::aceptar);
    connect(barra_, &ZERTBot::BotonCancelar, this, &QDialog::reject);
    connect(sinNumero_, &QCheckBox::toggled, this, &frmDomicilios::alMarcarSinNumero);
    construir();
}

void frmDomicilios::construir() {
    auto* grilla = new QGridLayout(detalle_);
    grilla->setHorizontalSpacing(8);
    // f and o start out taken because &Fiscal and &Otro already use them.
    QSet<QChar> usadas{QLatin1Char('f'), QLatin1Char('o')};
    int fila = 0;
    int enFila = 0;
    // The tab chain follows the fields as they read, then Aceptar and Cancelar.
    QList<QWidget*> cadena{fiscal_, otro_};
    const CampoDomicilio* tipo = Domicilios::campo(c_, Domicilios::kSlotTipo);
    // The type frame always takes the first row across all six columns, but it is shown only if
    // the configuration has a visible type slot.
    marcoTipo_->setVisible(tipo != nullptr && tipo->visible);
    grilla->addWidget(marcoTipo_, fila++, 0, 1, 2 * kPorFila);
    for (const CampoDomicilio& f : c_.campos) {
        // Only text slots and the province get rows here; any other slot, such as type or sin
        // número, is handled by its own fixed widget.
        if (!Domicilios::esSlotTexto(f.slot) && f.slot != Domicilios::kSlotProvincia) {
            continue;
        }
        if (!f.visible) {
            continue;
        }
        auto* etiqueta = new QLabel(conAtajo(f.titulo, usadas) + QLatin1Char(':'), detalle_);
        QWidget* editor;
        // A field counts as short when its length is positive and at most 10. The province is
        // never short, since the combo always takes a full row.
        bool corto = f.largo > 0 && f.largo <= kLargoCorto;
        if (f.slot == Domicilios::kSlotProvincia) {
            provincias_ = new ZERTCbo(detalle_);
            etiquetaProvincia_ = etiqueta;
            editor = provincias_;
            corto = false;
        } else {
            auto* caja = new QLineEdit(detalle_);
            if (f.largo > 0) {
                caja->setMaxLength(f.largo);
            }
            // Digit fields accept only 0-9, or nothing at all, and are right-aligned.
            if (f.tipoDato == Domicilios::kDatoDigitos) {
                caja->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[0-9]*")), caja));
                caja->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            if (corto) {
                // The width is the length in 'W' widths, with a minimum of three, plus 16 pixels;
                // e.g. largo 5 gives 5 W widths + 16, and largo 2 gives 3 W widths + 16.
                const int ancho =
                    caja->fontMetrics().horizontalAdvance(QLatin1Char('W')) * qMax(f.largo, 3) + 16;
                caja->setFixedWidth(ancho);
            }
            // Only line edits go into cajas_; the province combo is kept apart, which is why
            // mostrar, datos and controlDe each treat it on its own.
            cajas_.insert(f.slot, caja);
            editor = caja;
        }
        etiqueta->setBuddy(editor);
        // The chain holds the widget that actually takes focus, which is the proxy when the editor
        // forwards focus.
        cadena.append(editor->focusProxy() != nullptr ? editor->focusProxy() : editor);
        // Sin número comes right after the number in the tab order, even when it ends up hidden.
        if (f.slot == Domicilios::kSlotNumero) {
            cadena.append(sinNumero_);
        }
        // A long field, or a short one arriving at a full row, starts a new row. fila only
        // advances here when the current row already holds short fields, because a long field
        // moves fila on by itself. E.g. three short fields take column pairs 0-1, 2-3 and 4-5; a
        // fourth finds enFila 3 and goes to the next row.
        if (!corto || enFila == kPorFila) {
            if (enFila > 0) {
                ++fila;
            }
            enFila = 0;
        }
        if (corto) {
            grilla->addWidget(etiqueta, fila, 2 * enFila, Qt::AlignRight);
            grilla->addWidget(editor, fila, 2 * enFila + 1, Qt::AlignLeft);
            ++enFila;
            if (f.slot == Domicilios::kSlotNumero) {
                // Sin número takes the column pair after the number and counts as one of the three
                // per row. isVisibleTo(this) is used because the dialog is not shown yet, so
                // isVisible() would be false.
                const CampoDomicilio* sn = Domicilios::campo(c_, Domicilios::kSlotSinNumero);
                sinNumero_->setVisible(sn != nullptr && sn->visible);
                if (sinNumero_->isVisibleTo(this)) {
                    grilla->addWidget(sinNumero_, fila, 2 * enFila, 1, 2);
                    ++enFila;
                }
            }
        } else {
            grilla->addWidget(etiqueta, fila, 0, Qt::AlignRight);
            grilla->addWidget(editor, fila, 1, 1, 2 * kPorFila - 1);
            ++fila;
        }
    }
    // This hides the box whenever its slot is missing or invisible, including cases where the
    // number field never reached the short-field branch above.
    const CampoDomicilio* sn = Domicilios::campo(c_, Domicilios::kSlotSinNumero);
    if (sn == nullptr || !sn->visible) {
        sinNumero_->hide();
    }
    cadena << barra_->boton(ZERTBot::Aceptar) << barra_->boton(ZERTBot::Cancelar);
    // Links neighbours pairwise; e.g. fiscal, otro, calle, Aceptar, Cancelar gives four
    // setTabOrder calls.
    for (int i = 1; i < cadena.size(); ++i) {
        setTabOrder(cadena[i - 1], cadena[i]);
    }
    // The last column and the row after the last take the spare space, which keeps the fields
    // packed to the top left.
    grilla->setColumnStretch(2 * kPorFila - 1, 1);
    grilla->setRowStretch(fila + 1, 1);

    auto* capa = new QHBoxLayout(this);
    capa->addWidget(detalle_, 1);
    capa->addWidget(barra_);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it.
    capa->setSizeConstraint(QLayout::SetFixedSize);
}

// Maps a problem's slot to the widget that should get focus: the province combo, the checked type
// radio (Otro when Fiscal is not checked), or the slot's line edit. Any other slot gives null.
QWidget* frmDomicilios::controlDe(int slot) const {
    if (slot == Domicilios::kSlotProvincia) {
        return provincias_;
    }
    if (slot == Domicilios::kSlotTipo) {
        return fiscal_->isChecked() ? static_cast<QWidget*>(fiscal_) : otro_;
    }
    return cajas_.value(slot);
}

void frmDomicilios::preparar() {
    if (provincias_ != nullptr) {
        // The province list is reloaded on each preparar, in the table's rowid order.
        provincias_->CargarRs(
            *c_.base, Sentencia("SELECT Codigo, Descripcion FROM Provincias ORDER BY rowid"),
            QStringLiteral("Codigo"), QStringLiteral("Descripcion"));
        provincias_->Establecerancho(this);
    }
    const QVector<QSqlRecord> filas = Domicilios::leer(c_);
    // With no stored row the address is new and shows the configuration's defaults; otherwise only
    // the first row read is shown.
    const bool nuevo = filas.isEmpty();
    mostrar(nuevo ? Domicilios::PorDefecto(c_) : Domicilios::Cargar(c_, filas.first()));
    // The type is fixed by the screen that owns the address.
    const CampoDomicilio* tipo = Domicilios::campo(c_, Domicilios::kSlotTipo);
    // A non-empty default for the type slot locks the Fiscal/Otro choice.
    const bool fijo = tipo != nullptr && !tipo->porDefecto.isEmpty();
    marcoTipo_->setEnabled(!fijo);
    for (auto it = cajas_.cbegin(); it != cajas_.cend(); ++it) {
        const CampoDomicilio* f = Domicilios::campo(c_, it.key());
        it.value()->setEnabled(f != nullptr && f->habilitado);
    }
    // This must run after the enabling loop: a checked Sin número has to clear and disable the
    // number again, overriding its habilitado flag.
    alMarcarSinNumero(sinNumero_->isChecked());
    adjustSize();
    a_c_graph::CentrarFormulario(this);
    // Focus starts on the street field when there is one.
    if (QWidget* primero = cajas_.value(Domicilios::kSlotCalle)) {
        primero->setFocus();
    }
}

void frmDomicilios::mostrar(const Domicilios::DatosDomicilio& d) {
    // The address code is kept aside so datos() hands it back unchanged along with the edited
    // fields.
    codDomicilio_ = d.codDomicilio;
    for (auto it = cajas_.cbegin(); it != cajas_.cend(); ++it) {
        // A slot missing from d.textos shows as empty.
        it.value()->setText(d.textos.value(it.key()));
    }
    (d.fiscal ? fiscal_ : otro_)->setChecked(true);
    sinNumero_->setChecked(d.sinNumero);
    if (provincias_ != nullptr) {
        provincias_->SeleccionarPorCodigo(d.provincia);
    }
}

Domicilios::DatosDomicilio frmDomicilios::datos() const {
    Domicilios::DatosDomicilio d;
    d.codDomicilio = codDomicilio_;
    d.fiscal = fiscal_->isChecked();
    d.sinNumero = sinNumero_->isChecked();
    // Without a province combo the province code is empty.
    d.provincia = provincias_ != nullptr ? provincias_->GetCodigoSeleccionado() : QString();
    for (auto it = cajas_.cbegin(); it != cajas_.cend(); ++it) {
        d.textos.insert(it.key(), it.value()->text());
    }
    return d;
}

// Marking clears the number and disables it; unmarking re-enables it according to its habilitado
// flag, but the cleared text does not come back.
void frmDomicilios::alMarcarSinNumero(bool marcado) {
    QLineEdit* numero = cajas_.value(Domicilios::kSlotNumero);
    if (numero == nullptr) {
        return;
    }
    if (marcado) {
        numero->clear();
    }
    const CampoDomicilio* f = Domicilios::campo(c_, Domicilios::kSlotNumero);
    numero->setEnabled(!marcado && f != nullptr && f->habilitado);
}

void frmDomicilios::aceptar() {
    clsMsgBox& mensajes = mensajesControles(this);
    try {
        const Domicilios::DatosDomicilio d = datos();
        const Domicilios::Problema problema = Domicilios::Validar(c_, d);
        // A validation problem shows its message, moves focus to the field concerned if that field
        // exists and is enabled, and leaves the dialog open.
        if (!problema.mensaje.isEmpty()) {
            mensajes.Mostrar(clsMsgBox::Icono::Exclamacion, c_.tituloError, problema.mensaje);
            if (QWidget* w = controlDe(problema.slot); w != nullptr && w->isEnabled()) {
                w->setFocus(Qt::OtherFocusReason);
            }
            return;
        }
        Domicilios::Guardar(c_, d);
    } catch (const ErrorBase& e) {
        mensajes.Mostrar(clsMsgBox::Icono::Exclamacion, c_.tituloError, e.descripcion());
        return;
    }
    // Reached only after Guardar returns without throwing.
    accept();
}
