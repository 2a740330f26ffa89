/*
 * Gives screens a twips-to-pixels conversion, centring of a window or child widget, a recursive
 * enable or disable of a container that can also clear its controls, and a tiled picture builder.
 * The functions share no state and can be called in any order. HabilitarControlesContenedor walks
 * the container's direct children recursively, clearing each by its type, and then sets the
 * container itself.
 */
#include "controls/screens/a_c_graph.h"

#include "controls/screens/ControlLimpiable.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace a_c_graph {

// Adding 7 before the integer division rounds to the nearest pixel: 300 twips give 307 / 15 = 20,
// and 308 twips give 315 / 15 = 21.
int Pixeles(int twips) {
    return (twips + 7) / 15;
}

void CentrarFormulario(QWidget* Formulario, QWidget* Contenedor) {
    if (Formulario == nullptr) {
        return;
    }
    // A window not shown yet still has its default size; it opens at the size its layout
    // asks for, unless the screen gave it one.
    if (Formulario->isWindow() && !Formulario->isVisible() &&
        !Formulario->testAttribute(Qt::WA_Resized)) {
        // adjustSize runs before frameGeometry is read, so the centring uses the size the window
        // will actually open at.
        Formulario->adjustSize();
    }
    const QSize tam = Formulario->frameGeometry().size();
    if (Formulario->isWindow()) {
        // The window's own screen comes first, then the primary screen; with neither, the window
        // is not moved.
        QScreen* pantalla = Formulario->screen();
        if (pantalla == nullptr) {
            pantalla = QGuiApplication::primaryScreen();
        }
        if (pantalla == nullptr) {
            return;
        }
        const QRect area = pantalla->availableGeometry();
        // A window taller or wider than the screen keeps its title bar in sight.
        Formulario->move(area.x() + std::max(0, (area.width() - tam.width()) / 2),
                         area.y() + std::max(0, (area.height() - tam.height()) / 2));
    } else if (Contenedor != nullptr) {
        // The child is centred in the container's contents rectangle, which excludes the
        // container's frame and margins.
        const QRect interior = Contenedor->contentsRect();
        QPoint destino(interior.x() + (interior.width() - tam.width()) / 2,
                       interior.y() + (interior.height() - tam.height()) / 2);
        if (Formulario->parentWidget() != Contenedor) {
            // move works in the parent's coordinates, so a point computed in the container is
            // mapped when the container is only an ancestor.
            destino = Formulario->parentWidget()->mapFrom(Contenedor, destino);
        }
        Formulario->move(destino);
    }
}

namespace {

void limpiar(QWidget* w) {
    // The order matters: the program's own controls clear themselves first, and QRadioButton is
    // tested before QAbstractButton because a radio button is also a QAbstractButton.
    if (auto* propio = dynamic_cast<ControlLimpiable*>(w)) {
        propio->LimpiarDesdeContenedor();
    } else if (auto* linea = qobject_cast<QLineEdit*>(w)) {
        linea->clear();
    } else if (auto* texto = qobject_cast<QTextEdit*>(w)) {
        texto->clear();
    } else if (auto* plano = qobject_cast<QPlainTextEdit*>(w)) {
        plano->clear();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Index -1 leaves the combo with no item selected.
        combo->setCurrentIndex(-1);
    } else if (auto* entero = qobject_cast<QSpinBox*>(w)) {
        entero->setValue(0);
    } else if (auto* real = qobject_cast<QDoubleSpinBox*>(w)) {
        real->setValue(0);
    } else if (auto* opcion = qobject_cast<QRadioButton*>(w)) {
        // An exclusive group never lets its last checked option go by itself.
        QButtonGroup* grupo = opcion->group();
        // The exclusivity is saved and restored, so the group behaves as before once the option is
        // unchecked.
        const bool exclusivo = grupo != nullptr ? grupo->exclusive() : opcion->autoExclusive();
        if (grupo != nullptr) {
            grupo->setExclusive(false);
        } else {
            opcion->setAutoExclusive(false);
        }
        opcion->setChecked(false);
        if (grupo != nullptr) {
            grupo->setExclusive(exclusivo);
        } else {
            opcion->setAutoExclusive(exclusivo);
        }
    } else if (auto* boton = qobject_cast<QAbstractButton*>(w)) {
        if (boton->isCheckable()) {
            boton->setChecked(false);
        }
    }
}

void recorrer(QWidget* contenedor, bool habilitar, bool limpiarlos) {
    // Only direct children are taken, and the recursion goes down one level at a time, so a
    // program's own control can stop the descent at itself.
    const auto hijos = contenedor->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : hijos) {
        // Separate windows parented to the container, such as dialogs, are left alone.
        if (w->isWindow()) {
            continue;
        }
        // Every child is set explicitly, on enabling as well as disabling. A widget disabled by
        // its own setEnabled(false) stays disabled when only its parent is enabled again.
        w->setEnabled(habilitar);
        if (!habilitar && limpiarlos) {
            limpiar(w);
        }
        // A control of the program's own is one piece: its inner widgets follow it.
        if (dynamic_cast<ControlLimpiable*>(w) == nullptr) {
            recorrer(w, habilitar, limpiarlos);
        }
    }
}

}  // namespace

void HabilitarControlesContenedor(QWidget* oCont, bool bEnabled, bool LimpiarControl) {
    if (oCont == nullptr) {
        return;
    }
    // The container is set after its children, so enabling also reaches the controls inside it.
    recorrer(oCont, bEnabled, LimpiarControl);
    oCont->setEnabled(bEnabled);
}

QPixmap DarMosaico(const QPixmap& origen, int AnchoTotal, int AltoTotal, int Porcentaje) {
    // A size of at least 1×1 is used, so a zero or negative total still gives a valid, fully
    // transparent picture.
    QPixmap resultado(qMax(AnchoTotal, 1), qMax(AltoTotal, 1));
    resultado.fill(Qt::transparent);
    if (origen.isNull() || Porcentaje <= 0) {
        return resultado;
    }
    const double f = Porcentaje / 100.0;
    const double ancho = origen.width() * f;
    const double alto = origen.height() * f;
    // Tile counts round half to even, so the last column or row may stand partly outside.
    const int columnas = static_cast<int>(std::nearbyint(AnchoTotal / ancho));
    const int filas = static_cast<int>(std::nearbyint(AltoTotal / alto));
    // The tile is scaled once, then copied to every place.
    const QPixmap pieza = Porcentaje == 100
                              ? origen
                              : origen.scaled(std::max(1, static_cast<int>(std::lround(ancho))),
                                              std::max(1, static_cast<int>(std::lround(alto))),
                                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&resultado);
    // The loops include the last count, adding one extra column and row. For a 20-pixel tile and a
    // width of 90, 90 / 20 = 4.5 rounds to 4, and the tiles at 0…80 cover the last 10 pixels.
    // Tiles are placed at fractional positions, while the tile itself is rounded to whole pixels.
    for (int i = 0; i <= columnas; ++i) {
        for (int j = 0; j <= filas; ++j) {
            p.drawPixmap(QPointF(i * ancho, j * alto), pieza);
        }
    }
    return resultado;
}

}  // namespace a_c_graph
