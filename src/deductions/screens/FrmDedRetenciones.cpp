/*
 * Builds the withholding screen on FrmRegistros with a ReglasRetenciones: the controls are bound
 * to DedRetenciones columns, Imprimir prints the PapelRetenciones working paper, and Importar
 * reads an agents' file through ImportacionRetenciones. Every filasCambiadas signal re-reads the
 * total into totalMostrado_ and the label. The value iniciar leaves there becomes the rules'
 * opening total, which alSalir later compares. An event filter on the name box makes keystrokes
 * follow ReglasRetenciones::denominacion.
 */
#include "deductions/screens/FrmDedRetenciones.h"

#include "base/contexto/ClsSistema.h"
#include "base/mensajes/AccionProtegida.h"
#include "base/mensajes/clsMsgBox.h"
#include "base/mensajes/screens/AbrirModal.h"
#include "controls/screens/Ayuda.h"
#include "controls/screens/DialogoArchivo.h"
#include "controls/screens/GrupoOpciones.h"
#include "controls/screens/ucnCuit.h"
#include "controls/screens/ucnFecha.h"
#include "controls/screens/ucnXCurrency.h"
#include "deductions/ImportacionRetenciones.h"
#include "deductions/PapelRetenciones.h"
#include "deductions/ReglasRetenciones.h"
#include "deductions/screens/FrmRechazosImportacion.h"
#include "printing/PapelTrabajo.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// A line edit limited to largo characters, for the name and the certificate number.
QLineEdit* texto(int largo) {
    auto* caja = new QLineEdit();
    caja->setMaxLength(largo);
    return caja;
}

// The busy pointer while a file is read, put back however the work ends.
class PunteroOcupado {
  public:
    PunteroOcupado() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~PunteroOcupado() {
        // Restores only while an override cursor is set, so nothing is popped if it was already
        // taken off.
        if (QApplication::overrideCursor() != nullptr) {
            QApplication::restoreOverrideCursor();
        }
    }
    // Not copyable, so each set has exactly one restore.
    PunteroOcupado(const PunteroOcupado&) = delete;
    PunteroOcupado& operator=(const PunteroOcupado&) = delete;
};

}  // namespace

FrmDedRetenciones::FrmDedRetenciones(ClsSistema& sistema, QWidget* padre)
    : FrmRegistros(sistema, std::make_unique<ReglasRetenciones>(sistema), padre),
      optTipo(new GrupoOpciones()),
      TxtCUIT(new ucnCuit()),
      txtDenom(texto(ReglasRetenciones::kLargoDenominacion)),
      TxtFecha(new ucnFecha()),
      TxtNroConstancia(texto(ReglasRetenciones::kLargoConstancia)),
      TxtImporte(new ucnXCurrency()),
      LblTotalRetenciones(new QLabel()) {
    setWindowTitle(QStringLiteral("Carga de Retenciones / Percepciones"));
    Ayuda::fijarContexto(this, kContextoAyuda);
    marco()->setTitle(QStringLiteral("Datos de la Retención / Percepción"));
    auto* campos = new QFormLayout(marco());
    auto fila = [campos](const QString& etiqueta, QWidget* control) {
        auto* l = new QLabel(etiqueta);
        l->setBuddy(control);
        campos->addRow(l, control);
    };
    // The option values are the kinds stored in Tipo.
    optTipo->agregarOpcion(QStringLiteral("&Retención"), ReglasRetenciones::kRetencion);
    optTipo->agregarOpcion(QStringLiteral("&Percepción"), ReglasRetenciones::kPercepcion);
    campos->addRow(QString(), optTipo);
    fila(QStringLiteral("&Cuit del Agente:"), TxtCUIT);
    fila(QStringLiteral("&Denominación:"), txtDenom);
    fila(QStringLiteral("&Fecha:"), TxtFecha);
    fila(QStringLiteral("&Nro de Constancia:"), TxtNroConstancia);
    TxtImporte->setSoportaNulos(true);
    TxtImporte->setNroMax(ReglasRetenciones::kImporteMaximo);
    fila(QStringLiteral("&Importe:"), TxtImporte);
    txtDenom->installEventFilter(this);

    auto* total = new QWidget();
    auto* capaTotal = new QHBoxLayout(total);
    capaTotal->setContentsMargins(0, 0, 0, 0);
    capaTotal->addStretch(1);
    capaTotal->addWidget(new QLabel(QStringLiteral("Total :")));
    LblTotalRetenciones->setObjectName(QStringLiteral("LblTotalRetenciones"));
    LblTotalRetenciones->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblTotalRetenciones->setMinimumWidth(120);
    capaTotal->addWidget(LblTotalRetenciones);
    agregarBajoMarco(total);

    // The CUIT comes first: Nuevo and Editar start there.
    vincular(QStringLiteral("AgenteCuit"), TxtCUIT);
    vincular(QStringLiteral("Tipo"), optTipo);
    vincular(QStringLiteral("AgenteDenom"), txtDenom);
    vincular(QStringLiteral("Fecha"), TxtFecha);
    vincular(QStringLiteral("NroConstancia"), TxtNroConstancia);
    vincular(QStringLiteral("Importe"), TxtImporte);
    agregarBoton(ZERTBot::Imprimir, [this] {
        ImprimirPapelTrabajo(this->sistema(), PapelRetenciones(this->sistema()));
    });
    agregarBoton(ZERTBot::Importar, [this] { importar(); });
    // Each change of the rows re-reads the total, run through AccionProtegida with the system's
    // messages.
    connect(this, &FrmRegistros::filasCambiadas, this,
            [this] { AccionProtegida(this->sistema().Mensaje(), [this] { mostrarTotal(); }); });
    // Filling the list shows the total; the one shown is the one on opening, read only once.
    iniciar();
    // Must follow iniciar: before it, totalMostrado_ holds no total read from the table.
    reglasRetenciones().recordarTotalAlAbrir(totalMostrado_);
}

ReglasRetenciones& FrmDedRetenciones::reglasRetenciones() {
    // The cast holds because the constructor gives FrmRegistros a ReglasRetenciones.
    return static_cast<ReglasRetenciones&>(reglas());
}

void FrmDedRetenciones::mostrarTotal() {
    totalMostrado_ = reglasRetenciones().total();
    LblTotalRetenciones->setText(totalMostrado_.mostrar());
}

bool FrmDedRetenciones::eventFilter(QObject* objeto, QEvent* evento) {
    // The name is typed in upper case and without double quotes.
    if (objeto == txtDenom && evento->type() == QEvent::KeyPress) {
        const QString tecla = static_cast<QKeyEvent*>(evento)->text();
        const QString convertida = ReglasRetenciones::denominacion(tecla);
        // Only a single character that the conversion changes is replaced: typing a inserts A and
        // a double quote inserts a blank, with the key event swallowed; other keys reach the base
        // filter.
        if (tecla.size() == 1 && convertida != tecla) {
            txtDenom->insert(convertida);
            return true;
        }
    }
    return FrmRegistros::eventFilter(objeto, evento);
}

void FrmDedRetenciones::importar() {
    const QString archivo = DialogoArchivo::abrir(
        this, QStringLiteral("Importar Retenciones / Percepciones"),
        QStringLiteral("Archivos de valores separados (*.csv *.txt);;Todos los archivos (*)"),
        QStringLiteral("importacion"));
    // An empty path ends the import with nothing done.
    if (archivo.isEmpty()) {
        return;
    }
    ResultadoImportacion resultado;
    {
        const PunteroOcupado ocupado;
        resultado =
            ImportacionRetenciones(reglasRetenciones(), registros()).importarArchivo(archivo);
    }
    if (!resultado.error.isEmpty()) {
        sistema().Mensaje().Error(resultado.error);
        return;
    }
    // Refused lines show their list instead of the count message; the dialog's text says nothing
    // was imported.
    if (!resultado.rechazadas.isEmpty()) {
        FrmRechazosImportacion rechazos(resultado.rechazadas, this);
        abrirModal(rechazos);
        return;
    }
    sistema().Mensaje().Informacion(
        QStringLiteral("Se importaron %1 comprobantes.").arg(resultado.agregadas));
}
