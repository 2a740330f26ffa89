#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// A one-line file chooser: caption, the chosen path in a white box, and a "..." button that
// asks for a file to open or to save.
class ZERTSearch : public QWidget {
    Q_OBJECT
  public:
    explicit ZERTSearch(QWidget* padre = nullptr);

    QString Caption() const;
    void setCaption(const QString& caption);
    QString NombreArchivo() const;
    void setNombreArchivo(const QString& ruta);
    // Filter in the file dialog's form: "Archivos de datos (*.dat);;Todos (*)".
    QString Filtro() const { return filtro_; }
    void setFiltro(const QString& filtro) { filtro_ = filtro; }
    bool Guardar() const { return guardar_; }
    void setGuardar(bool guardar) { guardar_ = guardar; }

    // Shows the dialog as the "..." button does.
    void buscar();
    QToolButton* boton() const { return boton_; }

  signals:
    void Busqueda();

  private:
    QLabel* caption_;
    QLabel* ruta_;
    QToolButton* boton_;
    QString filtro_;
    bool guardar_ = false;
};
