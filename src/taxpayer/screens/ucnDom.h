#pragma once

#include "controls/screens/ControlLimpiable.h"
#include "taxpayer/ConfiguracionDomicilio.h"

#include <QPixmap>
#include <QWidget>

class QPlainTextEdit;
class QToolButton;

// The address-entry control: a grey, read-only box listing the owner's addresses and a "..."
// button that opens the address dialog. It also keeps the backup that lets the owner screen
// undo the address edits made while it edits the owner.
class ucnDom : public QWidget, public ControlLimpiable {
    Q_OBJECT
  public:
    explicit ucnDom(QWidget* padre = nullptr);

    // Everything the control needs: database, context, owner, table and slots
    // (ConfiguracionDomicilioVelmora gives the municipality's).
    void Configurar(const ConfiguracionDomicilio& configuracion);
    const ConfiguracionDomicilio& configuracion() const { return c_; }

    void Set_Campo(const CampoDomicilio& campo);
    CampoDomicilio Get_Campo(int slot) const;
    void Set_Referencia(long DatoReferencia) { c_.codReferencia = DatoReferencia; }
    long CodReferencia() const { return c_.codReferencia; }

    bool SoloUno = true;
    QString DescFormulario;
    // Armed: the next opening of the dialog makes the backup.
    bool Inicio = true;
    QPixmap BotImagen;

    // Shows the owner's addresses.
    void Refrescar();
    QString DarDomicilios() const;
    QString DarDomicilios3(const QVector<int>& casillas) const;
    bool HayDomicilio() const;
    void ResetearCopia();
    void CommitearCopia();
    void Nuevo_Update(long CodReferencia);

    // What "..." does: makes the backup when armed, raises Click (the backup exists by
    // then), opens the dialog, then shows the addresses. A failed backup opens nothing.
    void abrirDialogo();
    QToolButton* boton() const { return boton_; }
    QPlainTextEdit* caja() const { return caja_; }
    void Limpiar() override;

  signals:
    void Click();

  private:
    ConfiguracionDomicilio c_;
    QPlainTextEdit* caja_;
    QToolButton* boton_;
};
