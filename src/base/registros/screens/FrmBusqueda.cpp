/*
 * The catalogue search dialog: the user types words, picks whether all or any of them must match,
 * and searches. Busqueda::Buscar's results fill the list. Aceptar, Enter or a double click on a
 * row stores the row's code and accepts the dialog. Enter in the words field presses the bar's
 * search button, so the key and the button share one path into consultar under AccionProtegida.
 */
#include "base/registros/screens/FrmBusqueda.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/registros/Busqueda.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTList.h"
#include "controls/screens/a_c_graph.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

FrmBusqueda::FrmBusqueda(ClsSistema& sistema, QString tabla, QString columnaCodigo, QWidget* padre)
    : QDialog(padre),
      TxtBusqueda(new QLineEdit()),
      OptTodasPalabras(new QRadioButton(QStringLiteral("Todas las palabras"))),
      Option1(new QRadioButton(QStringLiteral("Alguna de las palabras"))),
      LstLista(new ZERTList()),
      sistema_(sistema),
      tabla_(std::move(tabla)),
      columnaCodigo_(std::move(columnaCodigo)),
      barra_(new ZERTBot()) {
    setWindowTitle(QStringLiteral("Búsqueda"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* etiqueta = new QLabel(QStringLiteral("&Ingrese la o las palabras a buscar:"));
    etiqueta->setBuddy(TxtBusqueda);
    auto* opciones = new QHBoxLayout();
    opciones->addWidget(OptTodasPalabras);
    opciones->addWidget(Option1);
    opciones->addStretch(1);
    auto* izquierda = new QVBoxLayout();
    izquierda->addWidget(etiqueta);
    izquierda->addWidget(TxtBusqueda);
    izquierda->addLayout(opciones);
    izquierda->addWidget(LstLista, 1);
    auto* capa = new QHBoxLayout(this);
    capa->addLayout(izquierda, 1);
    capa->addWidget(barra_);
    resize(520, 380);

    // The first, untitled column holds each row's image, followed by the code and the description.
    LstLista->AgregarColumna(QString(), 150);
    LstLista->AgregarColumna(QStringLiteral("Código"), 600);
    LstLista->AgregarColumna(QStringLiteral("Descripción"), 3900);
    OptTodasPalabras->setChecked(true);
    barra_->setBotones({ZERTBot::BuscarEditando, ZERTBot::Aceptar, ZERTBot::Cancelar});
    // The bar is held in its editing state, with the search button made visible.
    barra_->setEstado(ZERTBot::kEditando);
    barra_->HacerOperacion(ZERTBot::Mostrar, ZERTBot::BuscarEditando, true);
    connect(barra_, &ZERTBot::BotonBuscarEditando, this,
            [this] { AccionProtegida(sistema_.Mensaje(), [this] { consultar(); }); });
    connect(barra_, &ZERTBot::BotonAceptar, this, &FrmBusqueda::aceptar);
    connect(barra_, &ZERTBot::BotonCancelar, this, &QDialog::reject);
    // Enter in the words searches; Enter or a double click on a result takes it.
    TxtBusqueda->installEventFilter(this);
    connect(LstLista, &ZERTList::ItemActivado, this, &FrmBusqueda::aceptar);
    a_c_graph::CentrarFormulario(this);
}

void FrmBusqueda::consultar() {
    // Only a text of length zero is refused; blanks are passed on to the search.
    if (TxtBusqueda->text().isEmpty()) {
        sistema_.Mensaje().Error(QStringLiteral("Debe ingresar el texto a buscar"));
        TxtBusqueda->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The list is cleared first, so a search with no results leaves it empty instead of showing
    // the last results.
    LstLista->Clear();
    const QVector<Busqueda::Item> items =
        Busqueda::Buscar(sistema_.Base(), tabla_, columnaCodigo_, TxtBusqueda->text(),
                         OptTodasPalabras->isChecked());
    if (items.isEmpty()) {
        sistema_.Mensaje().Informacion(
            QStringLiteral("No se ha encontrado ningún item que contengan las palabras a buscar"));
        return;
    }
    QVector<ItemLista> filas;
    for (const Busqueda::Item& item : items) {
        // Keys take the same "A" plus code form as Registros::clave; subitem 0 is the code that
        // aceptar hands back.
        filas.append({QStringLiteral("A") + item.codigo,
                      QString(),
                      ZERTList::Nota1,
                      {item.codigo, item.descripcion},
                      {},
                      {}});
    }
    LstLista->Llenar(std::move(filas));
    // Focus moves to the results, so Enter there takes the selected row.
    LstLista->setFocus(Qt::OtherFocusReason);
}

bool FrmBusqueda::eventFilter(QObject* objeto, QEvent* evento) {
    // Enter in the words field presses the bar's search button and is consumed there, so the key
    // goes no further.
    if (objeto == TxtBusqueda && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            barra_->presionar(ZERTBot::BuscarEditando);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmBusqueda::aceptar() {
    // With nothing selected, the dialog stays open with an error; otherwise the row's first
    // subitem, its code, becomes the result.
    const std::optional<ItemLista> item = LstLista->GetISelectedItem();
    if (!item) {
        sistema_.Mensaje().Error(QStringLiteral("Debe seleccionar un ítem de la lista"));
        return;
    }
    elegido_ = item->subitems.value(0);
    accept();
}
