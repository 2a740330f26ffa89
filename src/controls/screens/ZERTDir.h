#pragma once

#include <QGroupBox>

class QLabel;
class QPushButton;

// The folder chooser: a frame with the chosen folder, a button that opens the folder dialog
// and a button that creates a folder inside the chosen one and moves to it.
class ZERTDir : public QGroupBox {
    Q_OBJECT
  public:
    explicit ZERTDir(QWidget* padre = nullptr);

    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
    QString Path() const { return path_; }
    // Moves to carpeta only when it exists.
    void setPath(const QString& carpeta);

    // "&Crear carpeta": asks the name, creates it and moves to it.
    void CrearCarpeta();
    void Examinar();

    QLabel* Carpeta;
    QPushButton* BotonExaminar;
    QPushButton* BotonCrear;

  signals:
    void Cambio(const QString& path);

  private:
    QString path_;
};
