/*
 * The declarations screen. A list of the taxpayer's declarations sits above the fields for a new
 * one and a tree of the selected declaration's nodes, with a button bar on the side. Selecting a
 * row makes it the context declaration through sistema_.UsarDJ and loads its tree through the
 * shared ClsArbol. The buttons create a declaration after ReglasDDJJ validation, delete a whole
 * declaration or one node, and copy through frmDDJJCopiar. Every handler runs inside
 * AccionProtegida with the system's message object, and every way of closing the screen returns
 * the tree handler to the main view.
 */
#include "declarations/screens/FrmDDJJ.h"

#include "base/almacen/BaseDatos.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "base/registros/Registros.h"
#include "base/registros/screens/ModoRegistros.h"
#include "controls/screens/TextPF.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTList.h"
#include "controls/screens/ZERTTree.h"
#include "controls/screens/a_c_graph.h"
#include "declarations/ClsArbol.h"
#include "declarations/ClsOperDJ.h"
#include "declarations/Declaraciones.h"
#include "declarations/Gravamen.h"
#include "declarations/NodosArbol.h"
#include "declarations/ReglasDDJJ.h"
#include "declarations/screens/SelectorSecuencia.h"
#include "declarations/screens/frmDDJJCopiar.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
// The period field without its drop-down buttons, and with both for a monthly declaration.
constexpr int kSelectorMensual = 0;
constexpr int kSelectorSinListas = 3;
}  // namespace

FrmDDJJ::FrmDDJJ(ClsSistema& sistema, ClsArbol& arbol, QWidget* padre)
    : QDialog(padre), sistema_(sistema), arbol_(arbol) {
    setWindowTitle(QStringLiteral("Datos de la Declaración Jurada"));
    // CustomizeWindowHint drops the default decorations, so the dialog shows only its title and
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    LstDDJJ = new ZERTList(this);
    FrDatosDJ = new QGroupBox(QStringLiteral("Datos de la Declaración Jurada"), this);
    TxtPeriodo = new TextPF(FrDatosDJ);
    optMensual = new QRadioButton(QStringLiteral("&Mensual"), FrDatosDJ);
    optAnual = new QRadioButton(QStringLiteral("&Anual"), FrDatosDJ);
    Secuencia = new SelectorSecuencia(QStringLiteral("&Nro:"), FrDatosDJ);
    Arbol = new ZERTTree(this);
    Bot = new ZERTBot(this);

    // New declarations are monthly: the type options stay hidden.
    optMensual->setVisible(false);
    optAnual->setVisible(false);
    // The field starts without drop-down lists; ponerTipo sets its real mode once a row is shown.
    TxtPeriodo->setSelector(kSelectorSinListas);
    auto* campos = new QFormLayout(FrDatosDJ);
    campos->addRow(QStringLiteral("Período:"), TxtPeriodo);
    campos->addRow(QStringLiteral("Secuencia:"), Secuencia);

    auto* izquierda = new QVBoxLayout();
    izquierda->addWidget(LstDDJJ, 1);
    izquierda->addWidget(FrDatosDJ);
    izquierda->addWidget(Arbol, 2);
    auto* capa = new QHBoxLayout(this);
    capa->addLayout(izquierda, 1);
    capa->addWidget(Bot);
    resize(620, 560);

    LstDDJJ->AgregarColumna(QString(), 150);
    LstDDJJ->AgregarColumna(QStringLiteral("Tipo"), 500);
    LstDDJJ->AgregarColumna(QStringLiteral("Período"), 500);
    LstDDJJ->AgregarColumna(QStringLiteral("Sec"), 300);
    Bot->setBotones({ZERTBot::Nuevo, ZERTBot::EliminarDato, ZERTBot::EliminarItem, ZERTBot::Copiar,
                     ZERTBot::Cancelar, ZERTBot::Aceptar, ZERTBot::Salir});

    // accion turns a member-function pointer into a slot that runs the method inside
    // AccionProtegida, so every button goes through the same wrapper.
    auto accion = [this](void (FrmDDJJ::*metodo)()) {
        // The outer lambda keeps this and the member pointer by value; the inner [&] lambda refers
        // to them only while the call runs.
        return [this, metodo] { AccionProtegida(sistema_.Mensaje(), [&] { (this->*metodo)(); }); };
    };
    connect(Bot, &ZERTBot::BotonNuevo, this, accion(&FrmDDJJ::nuevo));
    connect(Bot, &ZERTBot::BotonAceptar, this, accion(&FrmDDJJ::aceptar));
    connect(Bot, &ZERTBot::BotonCancelar, this, accion(&FrmDDJJ::cancelar));
    connect(Bot, &ZERTBot::BotonEliminarDato, this, accion(&FrmDDJJ::eliminarDato));
    connect(Bot, &ZERTBot::BotonEliminarItem, this, accion(&FrmDDJJ::eliminarItem));
    connect(Bot, &ZERTBot::BotonCopiar, this, accion(&FrmDDJJ::copiar));
    // Salir closes directly with no wrapper, yet still passes through the done override.
    connect(Bot, &ZERTBot::BotonSalir, this, &QDialog::accept);
    connect(LstDDJJ, &ZERTList::ItemClick, this, accion(&FrmDDJJ::mostrarSeleccion));
    // Tree selections are passed on to the shared ClsArbol together with the tree's selected keys.
    connect(Arbol, &ZERTTree::ArbolSeleccion, this, [this] {
        AccionProtegida(sistema_.Mensaje(),
                        [this] { arbol_.Arbol_ArbolSeleccion(Arbol->ARB_ClavesArbol); });
    });

    a_c_graph::CentrarFormulario(this);
    // Initial load: fill the list, select the first row, then enter view mode, which shows that
    // row.
    AccionProtegida(sistema_.Mensaje(), [this] {
        llenarLista();
        LstDDJJ->Seleccionar(0);
        entrarModo(false);
    });
}

FrmDDJJ::~FrmDDJJ() {
    // The destructor body runs before QDialog destroys the child widgets, so the tree still exists
    // when it is handed to Soltar.
    arbol_.Soltar(*Arbol);
}

bool FrmDDJJ::editando() const {
    // The editing state is read from the button bar rather than kept in a separate field.
    return Bot->Estado() == ZERTBot::kEditando;
}

// accept, reject and the close button all end here, so the tree handler is returned to the main
// view before any close completes.
void FrmDDJJ::done(int resultado) {
    AccionProtegida(sistema_.Mensaje(), [this] { arbol_.VolverAlPrincipal(); });
    QDialog::done(resultado);
}

void FrmDDJJ::llenarLista() {
    LstDDJJ->Clear();
    // There is no ORDER BY, so rows appear in the order the database returns them.
    QSqlQuery q = sistema_.Base().consultar(
        Sentencia("SELECT CodDJ, TipoDJ, Año, mes, Secuencia FROM DJDatos WHERE CUIT = ?",
                  {sistema_.Cuit()}));
    while (q.next()) {
        // The sequence column shows the plain number, not the text from textoSecuencia.
        LstDDJJ->AgregarItem(
            Registros::clave(q.value(0).toLongLong()), QString(), ZERTList::Agregar,
            {ReglasDDJJ::textoTipo(q.value(1).toLongLong()),
             ReglasDDJJ::textoPeriodo(q.value(2).toLongLong(), q.value(3).toLongLong()),
             QString::number(q.value(4).toLongLong())});
    }
}

void FrmDDJJ::entrarModo(bool editar) {
    entrarModoRegistros(Bot, FrDatosDJ, editar, LstDDJJ->GetCantFilas() > 0, {LstDDJJ, Arbol});
    // Leaving edit mode redisplays the selected row, so the fields and the tree match the
    // selection again.
    if (!editar) {
        mostrarSeleccion();
    }
}

void FrmDDJJ::ponerTipo(bool anual) {
    optAnual->setChecked(anual);
    optMensual->setChecked(!anual);
    // The hidden type options and the period field's selector and style are changed together:
    // annual means year only, monthly means month and year with its lists.
    TxtPeriodo->setSelector(anual ? kSelectorSinListas : kSelectorMensual);
    TxtPeriodo->setEstilo(anual ? TextPF::SoloAnio : TextPF::MesAnio);
}

void FrmDDJJ::mostrarSeleccion() {
    const std::optional<ItemLista> item = LstDDJJ->GetISelectedItem();
    // With no row selected, the context declaration becomes 0 and the fields and tree are cleared.
    if (!item) {
        sistema_.UsarDJ(0);
        Arbol->Clear();
        ponerTipo(false);
        TxtPeriodo->setText(QString());
        Secuencia->limpiar();
        return;
    }
    // UsarDJ must run first, because the next query takes no code of its own, only
    // sistema_.SQLFiltro(), and CargarArbolDJ follows the context as well.
    sistema_.UsarDJ(Registros::codigoDeClave(item->clave));
    QSqlQuery q = sistema_.Base().consultar(
        Sentencia("SELECT Año, mes, Secuencia FROM DJDatos WHERE ") + sistema_.SQLFiltro());
    if (!q.next()) {
        // If no row is found, the fields and tree keep what they showed before.
        return;
    }
    const long anio = q.value(0).toLongLong();
    const long mes = q.value(1).toLongLong();
    ponerTipo(mes == 0);
    // A monthly period is written as "201003", the form validarNueva reads back with left(4) and
    // right(2).
    TxtPeriodo->setText(mes == 0
                            ? QString::number(anio)
                            : QStringLiteral("%1%2").arg(anio).arg(mes, 2, 10, QLatin1Char('0')));
    Secuencia->mostrar(q.value(2).toLongLong());
    arbol_.CargarArbolDJ(*Arbol);
}

void FrmDDJJ::enfocar(const QString& campo) {
    // Only kCampoSecuencia focuses the sequence selector; any other field name, an empty one
    // included, focuses the period.
    QWidget* control = campo == QLatin1String(ReglasDDJJ::kCampoSecuencia)
                           ? static_cast<QWidget*>(Secuencia)
                           : TxtPeriodo;
    control->setFocus(Qt::OtherFocusReason);
}

void FrmDDJJ::seleccionarYMostrar(long codDJ) {
    // The row is found by its encoded key, and entrarModo(false) then shows it through
    // mostrarSeleccion.
    LstDDJJ->Seleccionar(Registros::clave(codDJ));
    entrarModo(false);
    LstDDJJ->setFocus(Qt::OtherFocusReason);
}

void FrmDDJJ::nuevo() {
    // Edit mode is entered before the fields are cleared. A new declaration always starts as
    // monthly.
    entrarModo(true);
    TxtPeriodo->setText(QString());
    Secuencia->limpiar();
    ponerTipo(false);
    enfocar(QString::fromLatin1(ReglasDDJJ::kCampoPeriodo));
}

void FrmDDJJ::aceptar() {
    NuevaDJ nueva;
    // The annual flag comes from the hidden option that ponerTipo sets, and validation may stop to
    // ask the user about a period not yet accrued.
    const Validacion v = ReglasDDJJ::validarNueva(
        sistema_, {TxtPeriodo->Text(), optAnual->isChecked(), Secuencia->secuencia()}, &nueva);
    // On failure the rule's message is shown and focus moves to the field it names; nothing is
    // created.
    if (!v.valida()) {
        sistema_.Mensaje().Error(v.mensaje);
        enfocar(v.campo);
        return;
    }
    // The new row is appended to the list using the values just validated rather than reloading
    // it; textoTipo receives 2 for annual and 1 for monthly.
    const long codigo = ClsOperDJ(sistema_).CrearDJ(nueva);
    LstDDJJ->AgregarItem(
        Registros::clave(codigo), QString(), ZERTList::Agregar,
        {ReglasDDJJ::textoTipo(nueva.anual() ? 2 : 1),
         ReglasDDJJ::textoPeriodo(nueva.anio, nueva.mes), QString::number(nueva.secuencia)});
    seleccionarYMostrar(codigo);
}

void FrmDDJJ::cancelar() {
    entrarModo(false);
    LstDDJJ->setFocus(Qt::OtherFocusReason);
}

void FrmDDJJ::eliminarDato() {
    const std::optional<ItemLista> item = LstDDJJ->GetISelectedItem();
    if (!item ||
        !sistema_.Mensaje().Acepta(QStringLiteral("Confirma eliminación de la DJ seleccionada?"))) {
        return;
    }
    // The row's code becomes the context declaration first, because the whole-declaration delete
    // works on the context, not on a code passed in.
    sistema_.UsarDJ(Registros::codigoDeClave(item->clave));
    arbol_.Arbol_EliminarItem(Nodo::TodaLaDeclaracion);
    LstDDJJ->Eliminar(item->clave);
    // After the delete the first row is selected, and entrarModo(false) shows it or clears the
    // screen when no rows are left.
    LstDDJJ->Seleccionar(0);
    entrarModo(false);
}

void FrmDDJJ::eliminarItem() {
    const std::optional<ItemLista> item = LstDDJJ->GetISelectedItem();
    if (!item) {
        return;
    }
    const QVector<long> claves = Arbol->clavesSeleccion();
    if (claves.isEmpty()) {
        sistema_.Mensaje().Error(
            QStringLiteral("Debe seleccionar un item de la declaración jurada (") +
            QStringLiteral("Periodo: ") + item->subitems.value(1) + QStringLiteral(" Secuencia: ") +
            item->subitems.value(2) + QStringLiteral(")"));
        return;
    }
    // Only the first selected node is deleted.
    const long nodo = claves[0];
    // A node of a levy is blocked when that levy already has later payments; TienePagosPosteriores
    // has already shown the message by the time it returns.
    if ((ClsArbol::EsNodoVORT(nodo) && TienePagosPosteriores(sistema_, Gravamen::VoRT())) ||
        (ClsArbol::EsNodoSELA(nodo) && TienePagosPosteriores(sistema_, Gravamen::SeLA()))) {
        return;
    }
    if (!sistema_.Mensaje().Acepta(
            QStringLiteral("¿Confirma eliminación del Item seleccionado?"))) {
        return;
    }
    // The confirmation comes only after the payment lock passes, so a blocked node never asks the
    // user.
    arbol_.Arbol_EliminarItem(nodo);
    entrarModo(false);
}

void FrmDDJJ::copiar() {
    if (!LstDDJJ->GetISelectedItem()) {
        return;
    }
    frmDDJJCopiar dialogo(sistema_, this);
    if (abrirModal(dialogo) != QDialog::Accepted) {
        return;
    }
    // The list is reloaded instead of appended to, and the new declaration is then selected by the
    // code the dialog returns.
    llenarLista();
    seleccionarYMostrar(dialogo.codigoNuevo());
}
