/*
 * Runs one record-list screen: the table's rows in a list, a detail frame under it and a button
 * bar beside them. ReglasRegistro declares what the screen does and Registros reads and stores the
 * rows. ParteDetalle pieces show, edit, save and cancel along with the row. A screen binds its
 * controls and then calls iniciar. Aceptar reads, completes, validates and stores the row and
 * updates only that row's list item; accionPropia_ marks change notices caused by the screen's own
 * actions.
 */
#include "base/registros/screens/FrmRegistros.h"

#include "base/almacen/BaseDatos.h"
#include "base/almacen/Transaccion.h"
#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/registros/screens/ModoRegistros.h"
#include "base/registros/screens/ParteDetalle.h"
#include "base/registros/screens/ValorControl.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTList.h"
#include "controls/screens/a_c_graph.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

FrmRegistros::FrmRegistros(ClsSistema& sistema, std::unique_ptr<ReglasRegistro> reglas,
                           QWidget* padre)
    : QDialog(padre),
      sistema_(sistema),
      reglas_(std::move(reglas)),
      registros_(sistema, reglas_->descripcion(), reglas_->copia()),
      lista_(new ZERTList(this)),
      marco_(new QGroupBox(this)),
      izquierda_(new QVBoxLayout()),
      barra_(new ZERTBot(this)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* capa = new QHBoxLayout(this);
    izquierda_->addWidget(lista_, 1);
    izquierda_->addWidget(marco_);
    capa->addLayout(izquierda_, 1);
    capa->addWidget(barra_);

    // Column 0 is an untitled column for the image, so the formatter maps list column n to the
    // table's column n - 1 and rebuilds the row from its key and the values kept with the item.
    lista_->AgregarColumna(QString(), 150);
    for (const ColumnaLista& c : registros_.descripcion().columnas) {
        lista_->AgregarColumna(c.titulo, c.ancho, c.alineacion);
    }
    lista_->setFormato([this](const ItemLista& item, int columna) {
        return registros_.textoLista({Registros::codigoDeClave(item.clave), item.datos},
                                     columna - 1);
    });
    barra_->setBotones({ZERTBot::Nuevo, ZERTBot::Editar, ZERTBot::EliminarDato,
                        ZERTBot::EliminarTodos, ZERTBot::Salir});

    // The bar's own actions show what they store themselves.
    auto accion = [this](void (FrmRegistros::*metodo)()) {
        return [this, metodo] {
            const QScopedValueRollback<bool> propia(accionPropia_, true);
            AccionProtegida(sistema_.Mensaje(), [&] { (this->*metodo)(); });
        };
    };
    connect(barra_, &ZERTBot::BotonNuevo, this, accion(&FrmRegistros::nuevo));
    connect(barra_, &ZERTBot::BotonEditar, this, accion(&FrmRegistros::editar));
    connect(barra_, &ZERTBot::BotonAceptar, this, accion(&FrmRegistros::aceptar));
    connect(barra_, &ZERTBot::BotonCancelar, this, accion(&FrmRegistros::cancelar));
    connect(barra_, &ZERTBot::BotonEliminarDato, this, accion(&FrmRegistros::eliminarDato));
    connect(barra_, &ZERTBot::BotonEliminarTodos, this, accion(&FrmRegistros::eliminarTodos));
    connect(barra_, &ZERTBot::BotonSalir, this, [this] {
        const QScopedValueRollback<bool> propia(accionPropia_, true);
        bool cerrar = false;
        AccionProtegida(sistema_.Mensaje(), [&] { cerrar = salir(); });
        if (cerrar) {
            // Marks the screen as leaving, so reject skips its checks.
            saliendo_ = true;
            accept();
        }
    });
    // Each press is first put to pedirPermiso, which clears PuedePresionarBoton when the rules
    // lock the screen.
    connect(barra_, &ZERTBot::PermitePresionarBoton, this, [this] {
        // A lock that cannot be read refuses the press too.
        if (!AccionProtegida(sistema_.Mensaje(), [this] { pedirPermiso(); })) {
            barra_->PuedePresionarBoton = false;
        }
    });
    connect(lista_, &ZERTList::ItemClick, this, accion(&FrmRegistros::refrescarDetalle));
    // Rows of the table stored by anything else (an import, another window) show at once,
    // unless a row is being edited.
    connect(&sistema_.Base().avisos(), &AvisoCambios::cambiaron, this, [this](const Cambios& c) {
        // A reload leaves editing and shows the selected row again, which would drop what was
        // typed, so it waits while a row is being edited.
        if (!accionPropia_ && !editando() && c.toca(registros_.descripcion().tabla)) {
            AccionProtegida(sistema_.Mensaje(), [this] { recargar(); });
        }
    });
    // Enter or a double click on a row opens it, through the bar's permission step.
    connect(lista_, &ZERTList::ItemActivado, this, [this] {
        // Pressing through the bar, instead of calling editar, runs the permission step, and
        // screens without a visible, enabled Editar are left out.
        if (!editando() && barra_->Bot(ZERTBot::Editar)) {
            QPushButton* editar = barra_->boton(ZERTBot::Editar);
            if (editar->isVisible() && editar->isEnabled()) {
                barra_->presionar(ZERTBot::Editar);
            }
        }
    });
    barra_->ConfirmarEscape = [this] { return descartaCambios(); };
}

FrmRegistros::~FrmRegistros() = default;

// The detail is read and compared in the order the controls are bound; the first control bound is
// where enfocar falls back to.
void FrmRegistros::vincular(const QString& nombre, QWidget* control, Opciones opciones) {
    vinculos_.append({nombre, control, opciones});
    controles_.insert(nombre, control);
}

void FrmRegistros::agregarParte(std::unique_ptr<ParteDetalle> parte) {
    // The piece's own field names go to Registros, which then leaves them out of the stored
    // columns instead of throwing for a name that is no column.
    registros_.agregarCamposValidacion(parte->camposValidacion());
    partes_.push_back(std::move(parte));
}

QFormLayout* FrmRegistros::campos() {
    if (campos_ == nullptr) {
        campos_ = new QFormLayout(marco_);
    }
    return campos_;
}

QLabel* FrmRegistros::agregarCampo(const QString& etiqueta, QWidget* control) {
    auto* l = new QLabel(etiqueta);
    l->setBuddy(control);
    campos()->addRow(l, control);
    return l;
}

QLabel* FrmRegistros::agregarCampo(const QString& etiqueta, QLayout* controles, QWidget* primero) {
    auto* l = new QLabel(etiqueta);
    l->setBuddy(primero);
    campos()->addRow(l, controles);
    return l;
}

void FrmRegistros::nombrarControl(const QString& nombre, QWidget* control) {
    controles_.insert(nombre, control);
}

void FrmRegistros::ponerEncimaDeLista(QWidget* control) {
    izquierda_->insertWidget(0, control);
}

// Each added button connects its own handler to BotonPresionado, so every press reaches all of
// these handlers and each acts only on its own button.
void FrmRegistros::agregarBoton(ZERTBot::Boton boton, std::function<void()> accion) {
    barra_->setBot(boton, true);
    connect(barra_, &ZERTBot::BotonPresionado, this,
            [this, boton, accion = std::move(accion)](ZERTBot::Boton presionado) {
                if (presionado == boton) {
                    AccionProtegida(sistema_.Mensaje(), accion);
                }
            });
}

void FrmRegistros::agregarBajoMarco(QWidget* pieza) {
    izquierda_->addWidget(pieza);
}

void FrmRegistros::iniciar() {
    a_c_graph::CentrarFormulario(this);
    AccionProtegida(sistema_.Mensaje(), [this] { recargar(); });
}

void FrmRegistros::recargar() {
    // The fixed values are read from the rules again on each reload, before the rows are read, so
    // the list follows the current ones.
    registros_.setFijos(reglas_->fijos());
    llenarLista();
    lista_->Seleccionar(0);
    entrarModo(false);
    emit filasCambiadas();
}

bool FrmRegistros::editando() const {
    return barra_->Estado() == ZERTBot::kEditando;
}

void FrmRegistros::llenarLista() {
    // The rows keep their values; the list formats only the rows it shows.
    const int imagen = registros_.descripcion().imagen;
    // Each item gets its key, the table's image, no texts, its sort values and its raw values; the
    // texts come from the formatter set in the constructor.
    QVector<ItemLista> items;
    registros_.leerLista([&](Registros::FilaLista&& f) {
        items.append({Registros::clave(f.codigo),
                      QString(),
                      imagen,
                      {},
                      registros_.valoresLista(f),
                      std::move(f.valores)});
    });
    lista_->Llenar(std::move(items));
}

std::optional<long> FrmRegistros::codigoSeleccionado() const {
    const std::optional<ItemLista> item = lista_->GetISelectedItem();
    if (!item) {
        return std::nullopt;
    }
    return Registros::codigoDeClave(item->clave);
}

void FrmRegistros::entrarModo(bool editar) {
    // Leaving editing always shows the selected row's detail again; the second argument of
    // cambioModo is true only while a new row is edited.
    entrarModoRegistros(barra_, marco_, editar, lista_->GetCantFilas() > 0, {lista_});
    if (!editar) {
        refrescarDetalle();
    }
    emit cambioModo(editar, editar && nuevo_);
}

void FrmRegistros::refrescarDetalle() {
    const std::optional<long> codigo = codigoSeleccionado();
    // With nothing selected, or a row that is no longer stored, the detail shows the rules'
    // defaults and the pieces get no code.
    const std::optional<Fila> fila = codigo ? registros_.fila(*codigo) : std::nullopt;
    mostrarFila(fila.value_or(reglas_->porDefecto()));
    for (const auto& parte : partes_) {
        parte->mostrar(fila ? codigo : std::nullopt);
    }
    detalleMostrado();
}

void FrmRegistros::mostrarFila(const Fila& fila) {
    for (const Vinculo& v : vinculos_) {
        const QString& columna = v.opciones.muestra.isEmpty() ? v.nombre : v.opciones.muestra;
        ValorControl::poner(v.control, fila.value(columna), v.opciones.ceroVacio);
    }
}

Fila FrmRegistros::leerDetalle() const {
    Fila fila;
    for (const Vinculo& v : vinculos_) {
        fila.insert(v.nombre, ValorControl::leer(v.control));
    }
    // Pieces complete the row before the rules do, so the rules' completar sees what the pieces
    // added.
    for (const auto& parte : partes_) {
        parte->completar(fila);
    }
    reglas_->completar(fila);
    return fila;
}

void FrmRegistros::enfocar(const QString& campo) {
    QWidget* c = controles_.value(campo);
    // An empty or unknown name falls back to the first bound control; with none bound, the focus
    // stays where it is.
    if (c == nullptr && !vinculos_.isEmpty()) {
        c = vinculos_.first().control;
    }
    if (c != nullptr) {
        c->setFocus(Qt::OtherFocusReason);
    }
}

void FrmRegistros::nuevo() {
    nuevo_ = true;
    // Entering editing does not refresh the detail, so the defaults are shown after it; alEditar_
    // is taken only after the pieces and detalleMostrado have run, so what they set is not counted
    // as a change.
    entrarModo(true);
    mostrarFila(reglas_->porDefecto());
    for (const auto& parte : partes_) {
        parte->editar(true);
    }
    detalleMostrado();
    alEditar_ = valoresDetalle();
    enfocar(reglas_->campoInicial(true));
}

void FrmRegistros::editar() {
    // With nothing selected there is nothing to edit; the detail already shows the selected row
    // from the last refresh.
    if (!codigoSeleccionado()) {
        return;
    }
    nuevo_ = false;
    entrarModo(true);
    for (const auto& parte : partes_) {
        parte->editar(false);
    }
    alEditar_ = valoresDetalle();
    enfocar(reglas_->campoInicial(false));
}

void FrmRegistros::aceptar() {
    const std::optional<long> seleccionado = nuevo_ ? std::nullopt : codigoSeleccionado();
    Fila fila = leerDetalle();
    const Validacion v = reglas_->validar(fila, seleccionado);
    // A failed validation shows its message and focuses the named field; nothing is stored and the
    // screen stays in editing.
    if (!v.valida()) {
        sistema_.Mensaje().Error(v.mensaje);
        if (!v.campo.isEmpty()) {
            enfocar(v.campo);
        }
        return;
    }
    reglas_->depurar(fila);
    const bool esNuevo = !seleccionado.has_value();
    // Registros runs this inside the row's transaction, so each piece's save stands or falls with
    // the row.
    auto partes = [this, esNuevo](long codigo) {
        for (const auto& parte : partes_) {
            parte->guardar(codigo, esNuevo);
        }
    };
    long codigo = 0;
    if (esNuevo) {
        codigo = registros_.agregar(fila, partes);
    } else {
        codigo = *seleccionado;
        registros_.cambiar(codigo, fila, partes);
    }
    reglas_->filaGuardada(fila, esNuevo);
    const QString clave = Registros::clave(codigo);
    // The row is read back so that the list shows it as it was stored, and the values sent are
    // used when it cannot be found; only this row's item changes, and the list is not reloaded.
    const Fila guardada = registros_.fila(codigo).value_or(fila);
    const QStringList textos = registros_.textosLista(guardada);
    const QVariantList valores = registros_.valoresLista(guardada);
    if (esNuevo) {
        lista_->AgregarItem(clave, QString(), registros_.descripcion().imagen, textos, valores);
    } else {
        lista_->ActualizarItem(clave, QString(), textos, valores);
    }
    // salir shows the rules' leaving notice only when this is set.
    guardado_ = true;
    lista_->Seleccionar(clave);
    entrarModo(false);
    lista_->setFocus(Qt::OtherFocusReason);
    emit filasCambiadas();
}

void FrmRegistros::cancelar() {
    // The pieces are put back together: an address restored, an editing copy dropped.
    Transaccion transaccion(sistema_.Base());
    for (const auto& parte : partes_) {
        parte->cancelar();
    }
    transaccion.confirmar();
    entrarModo(false);
    lista_->setFocus(Qt::OtherFocusReason);
}

void FrmRegistros::eliminarDato() {
    const std::optional<long> codigo = codigoSeleccionado();
    if (!codigo || !sistema_.Mensaje().Acepta(reglas_->confirmacionEliminar())) {
        return;
    }
    registros_.eliminar(*codigo);
    lista_->Eliminar(Registros::clave(*codigo));
    lista_->Seleccionar(0);
    entrarModo(false);
    emit filasCambiadas();
}

void FrmRegistros::eliminarTodos() {
    if (!sistema_.Mensaje().Acepta(reglas_->confirmacionEliminarTodos())) {
        return;
    }
    registros_.eliminarTodos();
    lista_->Clear();
    entrarModo(false);
    emit filasCambiadas();
}

bool FrmRegistros::salir() {
    // A message that keeps the screen open stops the rest; the leaving notice is shown only if a
    // row was saved in this visit, and alSalir runs last.
    const QString impide = reglas_->impideSalir();
    if (!impide.isEmpty()) {
        sistema_.Mensaje().Error(impide);
        return false;
    }
    const QString aviso = reglas_->avisoAlSalir();
    if (guardado_ && !aviso.isEmpty()) {
        sistema_.Mensaje().Informacion(aviso);
    }
    reglas_->alSalir();
    return true;
}

void FrmRegistros::pedirPermiso() {
    if (reglas_->bloqueada()) {
        barra_->PuedePresionarBoton = false;
    }
}

QVariantList FrmRegistros::valoresDetalle() const {
    // Only the bound controls are taken, so a change made only in a piece does not count in
    // hayCambios.
    QVariantList valores;
    for (const Vinculo& v : vinculos_) {
        valores.append(ValorControl::leer(v.control));
    }
    return valores;
}

bool FrmRegistros::hayCambios() const {
    return editando() && valoresDetalle() != alEditar_;
}

bool FrmRegistros::descartaCambios() {
    return DescartaCambios(sistema_.Mensaje(), hayCambios());
}

void FrmRegistros::reject() {
    // Escape and the window's close button leave as Salir does.
    if (!saliendo_ && !descartaCambios()) {
        return;
    }
    if (saliendo_ ||
        SalidaPermitida(
            sistema_.Mensaje(), editando(), [this] { cancelar(); }, [this] { return salir(); })) {
        saliendo_ = true;
        QDialog::reject();
    }
}
