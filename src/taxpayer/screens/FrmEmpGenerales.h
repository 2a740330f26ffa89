#pragma once

#include "taxpayer/ReglasGenerales.h"

#include <QDialog>
#include <QHash>
#include <array>
#include <memory>

class CajasNumero;
class CopiaEdicion;
class EnlaceDomicilio;
class GrupoOpciones;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ZERTBot;
class ZERTCbo;
class ucnDom;
class ucnFecha;

// "Datos Generales de la Empresa": the taxpayer's general data in the context, edited from
// opening to closing. The multilateral-agreement data lives in its editing copy and each
// address in its backup until Aceptar settles everything at once; Cancelar undoes them.
class FrmEmpGenerales : public QDialog {
    Q_OBJECT
  public:
    FrmEmpGenerales(ClsSistema& sistema, const DatosKalp& kalp, QWidget* padre = nullptr);
    ~FrmEmpGenerales() override;

    // The control of a field named by the validation.
    QWidget* control(const QString& campo) const { return campos_.value(campo); }
    // Escape and the window's close button leave as Cancelar does.
    void reject() override;
    // However it closes, the context's cached facts are read again.
    void done(int resultado) override;

    ZERTCbo* CboTipoOrg;
    std::array<QRadioButton*, 2> optTipoContrib;
    QPushButton* CmdCM;
    ZERTCbo* CboJuris;
    CajasNumero* txtNroCM;
    ucnFecha* TxtFechaInscripcion;
    ucnFecha* TxtFechaBaja;
    QLineEdit* TxtNroTelefono;
    QLineEdit* TxtEMail;
    QCheckBox* chkOtrosLocalesOlvenia;
    QCheckBox* ChkContribConcursado;
    QLabel* LblFechaConcurso;
    ucnFecha* TxtFechaConcurso;
    QCheckBox* ChkMarcaFallido;
    QLabel* LblFechaQuiebra;
    ucnFecha* TxtFechaQuiebra;
    ucnDom* DomFiscal;
    ucnDom* DomCasaCentral;
    QPushButton* CmdSocios;
    QLabel* LblSocios;
    ZERTBot* Bot = nullptr;

  private:
    void construir();
    void mostrar(const DatosGenerales& datos);
    DatosGenerales leer() const;
    // The agreement's editing copy, made on opening (again if that failed).
    CopiaEdicion& convenio();
    void tipoContribuyente();
    void marcasInsolvencia();
    void contarSocios();
    void abrirConvenio();
    void abrirSocios();
    void aceptar();
    bool cancelar();
    void enfocar(const QString& campo);

    ClsSistema& sistema_;
    ReglasGenerales reglas_;
    std::unique_ptr<CopiaEdicion> convenio_;
    std::unique_ptr<EnlaceDomicilio> enlaceFiscal_;
    std::unique_ptr<EnlaceDomicilio> enlaceCasaCentral_;
    GrupoOpciones* tipoContrib_;
    QHash<QString, QWidget*> campos_;
    bool cerrando_ = false;
};
