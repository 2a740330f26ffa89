#pragma once

#include <QString>
#include <stdexcept>

// The report engine's error codes that our engine can raise; every other code of the
// engine's table keeps its text in TextoErrorMotor.
namespace CodigoMotor {
constexpr int kSinMemoria = 20500;
constexpr int kDestinoInvalido = 20505;
constexpr int kPlantillaInexistente = 20504;
constexpr int kArchivoIncorrecto = 20507;
constexpr int kCampoOrdenInvalido = 20509;
constexpr int kFormulaInexistente = 20510;
constexpr int kErrorEnFormula = 20515;
constexpr int kSinImpresora = 20526;
constexpr int kTablaInexistente = 20537;
}  // namespace CodigoMotor

// What to do when the system has no printer at all, in this system's terms: code 20526's text.
QString MensajeSinImpresora();

// The text the engine's table gives for a code; the empty text for a code it does not list.
QString TextoErrorMotor(int codigo);

// A print job that cannot go on. With a code of the engine's table the message starts with
// that code's text; the detail (the template's line, the formula's name, the reason) follows
// it. With code 0 the detail is the whole message.
class ErrorImpresion : public std::runtime_error {
  public:
    explicit ErrorImpresion(int codigo, const QString& detalle = QString());
    // A failure outside the engine's table: the message is the detail alone.
    explicit ErrorImpresion(const QString& detalle) : ErrorImpresion(0, detalle) {}

    int codigo() const { return codigo_; }
    const QString& detalle() const { return detalle_; }
    QString mensaje() const;

  private:
    int codigo_;
    QString detalle_;
};
