#pragma once

#include <QString>

// The program's message boxes. The window program shows real boxes; tests use the
// recorder. Engine code talks to the user only through this interface.
class clsMsgBox {
  public:
    enum class Icono { Ninguno, Pregunta, Exclamacion, Informacion, Critico };

    virtual ~clsMsgBox() = default;

    QString TituloError;
    QString TituloAcepta;
    QString TituloInformacion;
    // Title of the plain boxes: the program's name.
    QString TituloPrograma = QStringLiteral("VoRT / SeLA");

    // Question icon, Yes and No with No preselected; true when the user chose Yes.
    bool Acepta(const QString& mensaje);
    // The same question under a title of its own.
    bool Pregunta(const QString& titulo, const QString& mensaje);
    // Exclamation icon, OK; always false so that a validation can end with it.
    bool Error(const QString& mensaje);
    // Information icon, OK; always false.
    bool Informacion(const QString& mensaje);
    // A plain box with an OK button and the program's title.
    void Plano(const QString& mensaje);
    // Any other box with one OK button.
    void Mostrar(Icono icono, const QString& titulo, const QString& mensaje);

  protected:
    // Shows one box. With preguntar the box has Yes and No and the result is the answer.
    virtual bool presentar(Icono icono, const QString& titulo, const QString& mensaje,
                           bool preguntar) = 0;
};
