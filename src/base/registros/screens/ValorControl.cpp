/*
 * Converts between detail controls and row values, with one branch per control type tried in a
 * fixed order. leer and poner are the two directions, and leerTecleado adds a check for date
 * fields whose text is no date.
 */
#include "base/registros/screens/ValorControl.h"

#include "base/valores/Money.h"
#include "controls/screens/CajasNumero.h"
#include "controls/screens/GrupoOpciones.h"
#include "controls/screens/TextPF.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/ucnCuit.h"
#include "controls/screens/ucnFecha.h"
#include "controls/screens/ucnXCurrency.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>

namespace ValorControl {

namespace {

// Turns a stored value into Money for an amount field: null gives no amount, a Money passes
// through, a double is converted as one, and anything else is read as a whole number.
std::optional<Money> importe(const QVariant& valor) {
    if (valor.isNull()) {
        return std::nullopt;
    }
    if (valor.metaType() == QMetaType::fromType<Money>()) {
        return valor.value<Money>();
    }
    if (valor.metaType().id() == QMetaType::Double) {
        return Money::desdeDouble(valor.toDouble());
    }
    return Money::desdeEntero(valor.toLongLong());
}

}  // namespace

QVariant leer(const QWidget* control) {
    if (const auto* c = qobject_cast<const GrupoOpciones*>(control)) {
        const long tag = c->DarOpcionSeleccionada();
        // Tag 0 is how the group reports no selection, so it reads as null.
        return tag != 0 ? QVariant(qlonglong(tag)) : QVariant();
    }
    if (const auto* c = qobject_cast<const ZERTCbo*>(control)) {
        const QString codigo = c->GetCodigoSeleccionado();
        if (codigo.isEmpty()) {
            return QVariant();
        }
        // A code with leading zeros ("047210") is text: as a number it would lose them.
        bool numero = false;
        const qlonglong n = codigo.toLongLong(&numero);
        return numero && QString::number(n) == codigo ? QVariant(n) : QVariant(codigo);
    }
    if (const auto* c = qobject_cast<const ucnXCurrency*>(control)) {
        const std::optional<Money> m = c->Texto();
        return m ? QVariant::fromValue(*m) : QVariant();
    }
    if (const auto* c = qobject_cast<const ucnCuit*>(control)) {
        return c->Texto();
    }
    if (const auto* c = qobject_cast<const CajasNumero*>(control)) {
        return c->texto();
    }
    if (const auto* c = qobject_cast<const QCheckBox*>(control)) {
        return c->isChecked();
    }
    if (const auto* c = qobject_cast<const ucnFecha*>(control)) {
        const std::optional<QDate> f = c->Fecha();
        return f ? QVariant(*f) : QVariant();
    }
    if (const auto* c = qobject_cast<const TextPF*>(control)) {
        return c->DataTexto();
    }
    // Plain line edits are tried last, so a control matching an earlier branch is read that way; a
    // control of no listed type reads as null.
    if (const auto* c = qobject_cast<const QLineEdit*>(control)) {
        return c->text();
    }
    return QVariant();
}

QVariant leerTecleado(const QWidget* control) {
    const auto* fecha = qobject_cast<const ucnFecha*>(control);
    // Only a non-empty text that is no date is returned raw; an empty field falls through to leer
    // and reads as null.
    if (fecha != nullptr && !fecha->Texto().isEmpty() && !fecha->EsFecha()) {
        return fecha->Texto();
    }
    return leer(control);
}

void poner(QWidget* control, const QVariant& valor, bool ceroVacio) {
    if (auto* c = qobject_cast<GrupoOpciones*>(control)) {
        c->SeleccionarOpcionPorTag(static_cast<long>(valor.toLongLong()));
    } else if (auto* c = qobject_cast<ZERTCbo*>(control)) {
        if (valor.isNull()) {
            // A null code clears the selection instead of searching for a code.
            c->combo()->setCurrentIndex(-1);
        } else {
            c->SeleccionarPorCodigo(valor.toString());
        }
    } else if (auto* c = qobject_cast<ucnXCurrency*>(control)) {
        std::optional<Money> m = importe(valor);
        // With ceroVacio, a stored integer 0 becomes Money() through importe and leaves the field
        // empty; any other amount is shown as it is.
        if (ceroVacio && m && *m == Money()) {
            m.reset();
        }
        c->setValor(m);
    } else if (auto* c = qobject_cast<ucnCuit*>(control)) {
        c->setTexto(valor.toString());
    } else if (auto* c = qobject_cast<CajasNumero*>(control)) {
        c->setTexto(valor.toString());
    } else if (auto* c = qobject_cast<QCheckBox*>(control)) {
        c->setChecked(valor.toBool());
    } else if (auto* c = qobject_cast<ucnFecha*>(control)) {
        const QDate f = valor.toDate();
        // The comparison is ≤, so 01/01/1900 itself also shows empty, as do null and invalid
        // values.
        if (valor.isNull() || !f.isValid() || f <= QDate(1900, 1, 1)) {
            c->setTexto(QString());
        } else {
            c->setFecha(f);
        }
    } else if (auto* c = qobject_cast<TextPF*>(control)) {
        const QString texto = valor.toString();
        // Only the exact text "0" is blanked; "00" or "0.0" show as written.
        c->setText(texto == QLatin1String("0") ? QString() : texto);
    } else if (auto* c = qobject_cast<QLineEdit*>(control)) {
        c->setText(valor.toString());
    }
}

}  // namespace ValorControl
