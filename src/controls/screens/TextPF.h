#pragma once

#include "controls/screens/ControlLimpiable.h"

#include <QVariant>
#include <QWidget>

class QComboBox;

// The period field: a month box and a year box (drop-down lists that also take typing),
// checked as the user types and as the focus leaves, read as one value text.
class TextPF : public QWidget, public ControlLimpiable {
    Q_OBJECT
  public:
    enum Estilos { MesAnio = 0, AnioMes = 1, SoloMes = 2, SoloAnio = 3 };

    explicit TextPF(QWidget* padre = nullptr);

    int AñoMin() const { return anioMin_; }
    int AñoMax() const { return anioMax_; }
    // Refused with a message when the maximum would fall below the minimum.
    void setAñoMin(int anio);
    void setAñoMax(int anio);
    bool AceptarMes00() const { return mes00_; }
    void setAceptarMes00(bool acepta);
    int FormatoCampo() const { return formato_; }  // ReglasPeriodo::Formato
    void setFormatoCampo(int formato) { formato_ = formato; }
    int Estilo() const { return estilo_; }
    void setEstilo(int estilo);
    // 0 both drop-down buttons, 1 not the year's, 2 not the month's, 3 neither.
    int Selector() const { return selector_; }
    void setSelector(int selector);
    bool Locked() const { return bloqueado_; }
    void setLocked(bool bloqueado);
    void setColorFondo(const QColor& color);
    void setColorTexto(const QColor& color);
    void setTip(const QString& tip);

    // The value text: year with four digits and month with two, laid out by FormatoCampo.
    QString Text() const;
    void setText(const QString& texto);
    // The value, null when empty.
    QVariant DataTexto() const;
    void setDataTexto(const QVariant& valor) { setText(valor.toString()); }

    QComboBox* cajaMes() const { return mes_; }
    QComboBox* cajaAnio() const { return anio_; }
    void Limpiar() override { setText(QString()); }

  signals:
    void Change();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void llenarMeses();
    void llenarAnios();
    void fijarRango(int minimo, int maximo);
    void disponer();
    void alEscribir(QComboBox* caja, const QString& texto);
    void alCambiarFoco(QWidget* antes, QWidget* ahora);
    bool revisar(QComboBox* caja);
    void fallar(QComboBox* caja, const QString& mensaje);
    void ponerTexto(QComboBox* caja, const QString& texto);
    bool anioDespuesDelMes() const { return estilo_ == MesAnio; }
    bool contiene(const QWidget* w) const;

    QComboBox* mes_;
    QComboBox* anio_;
    int anioMin_ = 1950;
    int anioMax_ = 2999;
    bool mes00_ = false;
    int formato_ = 0;
    int estilo_ = MesAnio;
    int selector_ = 0;
    bool bloqueado_ = false;
    bool revisando_ = false;
};
