#pragma once

#include <QMap>
#include <QPixmap>
#include <QVariant>
#include <QWidget>
#include <functional>

class QPushButton;
class QShortcut;

// The vertical bar of picture buttons every data screen carries. The screen says which
// buttons it uses and sets one state; the bar shows and places the buttons of that state,
// makes Aceptar (or Nuevo) the Enter button and Cancelar the Escape button, asks the screen
// for permission before most actions and raises one signal per button.
class ZERTBot : public QWidget {
    Q_OBJECT
  public:
    enum Boton {
        Nuevo = 1,
        Editar = 2,
        EliminarDato = 4,
        EliminarItem = 5,
        EliminarTodos = 6,
        Imprimir = 9,  // the working papers
        ImprimirDecla = 10,
        Importar = 11,
        Generar = 12,
        Buscar = 14,
        Copiar = 15,
        Opciones = 16,
        Cancelar = 20,
        Aceptar = 21,
        BuscarEditando = 22,
        Respaldo = 23,
        Restauracion = 24,
        Compactar = 25,
        Exportar = 26,
        Check = 27,
        Migrar = 28,
        Salir = 30,
        ExportarExcel = 31,
    };
    Q_ENUM(Boton)

    // Operations of HacerOperacion.
    enum Operacion { DarFoco = 0, Habilitar = 1, Mostrar = 2, Presionar = 3, Tip = 4 };

    // States: browsing, nothing to browse (any value other than 0 and 2), editing.
    static constexpr long kNavegando = 0;
    static constexpr long kSinDatos = 1;
    static constexpr long kEditando = 2;

    explicit ZERTBot(QWidget* padre = nullptr);

    // Whether the screen uses a button. Using Nuevo or Editar also uses Aceptar and Cancelar.
    void setBot(Boton boton, bool usado);
    bool Bot(Boton boton) const;
    void setBotones(std::initializer_list<Boton> botones);

    long Estado() const { return estado_; }
    void setEstado(long estado);

    QPixmap Image() const { return imagen_; }
    void setImage(const QPixmap& imagen);
    bool Stretch() const { return estirar_; }
    void setStretch(bool estirar);

    // The screen's answer to PermitePresionarBoton; the bar sets it to true before asking.
    bool PuedePresionarBoton = true;
    // Asked before Escape drops an edit through Cancelar; false keeps the edit.
    std::function<bool()> ConfirmarEscape;

    // Acts on one button: give it the focus, enable it, show it, press it, set its tip. A
    // button shown or hidden so stays so until the next state is set.
    void HacerOperacion(Operacion TipoOper, Boton TipoBoton, const QVariant& Valor = QVariant());
    // Presses a button as a click would.
    void presionar(Boton boton);

    // Repaints the bar.
    void Refresh() { update(); }

    // For the screen's own tab chain and for tests.
    QPushButton* boton(Boton boton) const;
    static QString tip(Boton boton);
    static QList<Boton> todos();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void PermitePresionarBoton();
    void ClickImagen();
    // Every press that went through, with the button's number.
    void BotonPresionado(ZERTBot::Boton boton);
    void BotonNuevo();
    void BotonEditar();
    void BotonEliminarDato();
    void BotonEliminarItem();
    void BotonEliminarTodos();
    void BotonPapelesdeTrabajo();
    void BotonImprimirDecla();
    void BotonImportar();
    void BotonGenerar();
    void BotonBuscar();
    void BotonCopiar();
    void BotonOpciones();
    void BotonCancelar();
    void BotonAceptar();
    void BotonBuscarEditando();
    void BotonRespaldo();
    void BotonRestauracion();
    void BotonCompactar();
    void BotonExportar();
    void BotonCheck();
    void BotonMigrar();
    void BotonSalir();
    void BotonExportarExcel();

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void aplicarVisibilidad();
    void ubicar();
    void emitir(Boton boton);
    bool visiblePorEstado(Boton boton) const;

    QMap<int, QPushButton*> botones_;
    QMap<int, bool> usados_;
    QMap<int, bool> mostrados_;  // by HacerOperacion, until the next state
    long estado_ = kNavegando;
    QPixmap imagen_;
    bool estirar_ = false;
    QShortcut* escape_;
};
