#include "determination/screens/FrmDeterminacion.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/valores/Convenciones.h"
#include "base/valores/Money.h"
#include "controls/screens/Ayuda.h"
#include "controls/screens/GrillaDatos.h"
#include "controls/screens/ZERTBot.h"
#include "controls/screens/ZERTCbo.h"
#include "controls/screens/a_c_graph.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

FrmDeterminacion::FrmDeterminacion(ClsSistema& sistema, const QString& titulo, int contextoAyuda,
                                   QWidget* padre)
    : QDialog(padre),
      CboLocal(new ZERTCbo()),
      Bot(new ZERTBot()),
      GrdDatos(new GrillaDatos()),
      fraDatos(new QGroupBox(QStringLiteral("Datos de la Actividad Seleccionada"))),
      fraTotales(new QGroupBox(QStringLiteral("Totales"))),
      sistema_(sistema),
      cabecera_(new QHBoxLayout()) {
    setWindowTitle(titulo);
    Ayuda::fijarContexto(this, contextoAyuda);
    // A fixed dialog without a close box: Salir and its rule are the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* capa = new QHBoxLayout(this);
    auto* izquierda = new QVBoxLayout();
    auto* LblLocal = new QLabel(QStringLiteral("&Local:"));
    LblLocal->setBuddy(CboLocal);
    cabecera_->addWidget(LblLocal);
    cabecera_->addWidget(CboLocal, 1);
    izquierda->addLayout(cabecera_);
    izquierda->addWidget(GrdDatos, 1);
    auto* marcos = new QHBoxLayout();
    marcos->addWidget(fraDatos, 3);
    marcos->addWidget(fraTotales, 2);
    izquierda->addLayout(marcos);
    capa->addLayout(izquierda, 1);
    capa->addWidget(Bot);
    Bot->setBotones({ZERTBot::Editar, ZERTBot::Imprimir, ZERTBot::Salir});

    auto accion = [this](void (FrmDeterminacion::*metodo)()) {
        return [this, metodo] { proteger([&] { (this->*metodo)(); }); };
    };
    connect(Bot, &ZERTBot::BotonEditar, this, accion(&FrmDeterminacion::editar));
    connect(Bot, &ZERTBot::BotonCancelar, this, accion(&FrmDeterminacion::cancelar));
    connect(Bot, &ZERTBot::BotonAceptar, this, accion(&FrmDeterminacion::aceptar));
    connect(Bot, &ZERTBot::BotonPapelesdeTrabajo, this,
            accion(&FrmDeterminacion::papelesDeTrabajo));
    connect(Bot, &ZERTBot::BotonSalir, this, [this] {
        bool cerrar = false;
        proteger([&] { cerrar = salir(); });
        if (cerrar) {
            saliendo_ = true;
            accept();
        }
    });
    connect(Bot, &ZERTBot::PermitePresionarBoton, this, [this] {
        // A lock that cannot be read refuses the press too.
        bool bloquea = true;
        AccionProtegida(sistema_.Mensaje(), [&] { bloquea = bloqueada(); });
        if (bloquea) {
            Bot->PuedePresionarBoton = false;
        }
    });
    connect(CboLocal, &ZERTCbo::Click, this, &FrmDeterminacion::alElegirLocal);
    connect(GrdDatos, &GrillaDatos::FilaCambiada, this,
            [this] { proteger([this] { mostrarActual(); }); });
}

FrmDeterminacion::~FrmDeterminacion() = default;

void FrmDeterminacion::iniciar(QVector<LocalDeclaracion> locales,
                               QString (LocalDeclaracion::*texto)() const) {
    locales_ = std::move(locales);
    for (const LocalDeclaracion& l : locales_) {
        CboLocal->AgregarItem(QString::number(l.CodLocal), (l.*texto)());
    }
    CboLocal->SeleccionarOrden(0);
    cargando_ = false;
    a_c_graph::CentrarFormulario(this);
    proteger([this] {
        cargarLocal();
        modo(false);
        mostrarActual();
    });
}

void FrmDeterminacion::cargarLocal() {
    GrdDatos->Vaciar();
    const LocalDeclaracion* local = localActual();
    const bool hay = local != nullptr && cargarActividades(*local);
    Bot->HacerOperacion(ZERTBot::Habilitar, ZERTBot::Editar, hay);
    if (hay) {
        GrdDatos->setFilaActual(0);
    } else {
        limpiarDetalle();
    }
}

void FrmDeterminacion::avisarSinActividades(const QString& actividades) {
    sistema_.Mensaje().Error(QStringLiteral("El Local ") + textoLocal() +
                             QStringLiteral(" no posee ") + actividades +
                             QStringLiteral(". Debe ingresarlas en la pantalla de Actividades"));
}

void FrmDeterminacion::avisarImpresionPendiente() {
    sistema_.Mensaje().Informacion(
        QStringLiteral("La impresión de los papeles de trabajo todavía no está disponible."));
}

void FrmDeterminacion::alElegirLocal() {
    // The pick made while the screen loads is not a user's.
    if (cargando_) {
        return;
    }
    proteger([this] {
        cargarLocal();
        mostrarActual();
    });
}

const LocalDeclaracion* FrmDeterminacion::localActual() const {
    const long codigo = CboLocal->GetCodigoSeleccionado().toLong();
    for (const LocalDeclaracion& l : locales_) {
        if (l.CodLocal == codigo) {
            return &l;
        }
    }
    return nullptr;
}

QString FrmDeterminacion::textoLocal() const {
    return CboLocal->GetTextoSeleccionado();
}

void FrmDeterminacion::agregarACabecera(QWidget* control) {
    cabecera_->addWidget(control);
}

bool FrmDeterminacion::editando() const {
    return Bot->Estado() == ZERTBot::kEditando;
}

void FrmDeterminacion::entrarModo(bool editar) {
    Bot->setEstado(editar ? ZERTBot::kEditando : ZERTBot::kNavegando);
    CboLocal->setEnabled(!editar);
}

bool FrmDeterminacion::hayActual() const {
    return GrdDatos->FilaActual() >= 0;
}

int FrmDeterminacion::actual() const {
    return GrdDatos->FilaActual();
}

void FrmDeterminacion::proteger(const std::function<void()>& accion) {
    AccionProtegida(sistema_.Mensaje(), accion);
}

void FrmDeterminacion::reject() {
    if (saliendo_ ||
        SalidaPermitida(
            sistema_.Mensaje(), editando(), [this] { cancelar(); }, [this] { return salir(); })) {
        saliendo_ = true;
        QDialog::reject();
    }
}

QLabel* FrmDeterminacion::etiquetaImporte(bool resaltada) {
    auto* l = new QLabel();
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(a_c_graph::Pixeles(1500));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    if (resaltada) {
        QFont letra = l->font();
        letra.setBold(true);
        l->setFont(letra);
        QPalette paleta = l->palette();
        const QColor fondo = paleta.color(QPalette::Active, QPalette::WindowText);
        const QColor texto = paleta.color(QPalette::Active, QPalette::Window);
        for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            paleta.setColor(grupo, QPalette::Window, fondo);
            paleta.setColor(grupo, QPalette::WindowText, texto);
        }
        l->setPalette(paleta);
        l->setAutoFillBackground(true);
    }
    return l;
}

QString FrmDeterminacion::numero(double valor) {
    return QLocale().toString(valor, 'g', 15);
}

QString FrmDeterminacion::codigoAgrupado(const QString& CodActividad) {
    return Convenciones::agruparDecimal(CodActividad.toLongLong(), 0);
}

QString FrmDeterminacion::alicuotaGrilla(double valor) {
    return Convenciones::agruparDecimal(Convenciones::redondearEscalado(valor, 4), 4);
}

QString FrmDeterminacion::importe(const std::optional<Money>& valor) {
    return valor ? valor->mostrar() : QString();
}
