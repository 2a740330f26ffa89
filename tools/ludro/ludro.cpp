// Seals a submission file for presentation on CD to the tax office's public key, and opens
// it again with the secret key on the receiving side.
//
//   ludro /E entrada salida   the first line of entrada (the header) is copied as it is, the
//                             rest is sealed; key file named by LUDRO_CLAVE_PUBLICA
//   ludro /D entrada salida   the reverse; key file named by LUDRO_CLAVE_SECRETA
//   ludro /G publica secreta  writes a new key pair
//
// Key files hold the 32-byte key in base64 on one line.
#include <sodium.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

enum Salida { kBien = 0, kUso = 1, kArchivo = 2, kClave = 3, kCifrado = 4 };

int fallar(int codigo, const std::string& texto) {
    std::fprintf(stderr, "%s\n", texto.c_str());
    return codigo;
}

bool leer(const char* ruta, Bytes& bytes) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !f.bad();
}

bool escribir(const char* ruta, const Bytes& a, const Bytes& b) {
    std::FILE* f = std::fopen(ruta, "wb");
    if (f == nullptr) {
        return false;
    }
    // An empty part is not written: its data may be no pointer at all.
    const auto parte = [f](const Bytes& p) {
        return p.empty() || std::fwrite(p.data(), 1, p.size(), f) == p.size();
    };
    bool bien = parte(a) && parte(b);
    bien = std::fflush(f) == 0 && bien;
    return std::fclose(f) == 0 && bien;
}

bool leerClave(const char* variable, unsigned char clave[32]) {
    const char* ruta = std::getenv(variable);
    Bytes texto;
    if (ruta == nullptr || !leer(ruta, texto)) {
        return false;
    }
    while (!texto.empty() &&
           (texto.back() == '\n' || texto.back() == '\r' || texto.back() == ' ')) {
        texto.pop_back();
    }
    std::size_t largo = 0;
    return sodium_base642bin(clave, 32, reinterpret_cast<const char*>(texto.data()), texto.size(),
                             nullptr, &largo, nullptr, sodium_base64_VARIANT_ORIGINAL) == 0 &&
           largo == 32;
}

bool escribirClave(const char* ruta, const unsigned char clave[32]) {
    char texto[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_ORIGINAL)];
    sodium_bin2base64(texto, sizeof texto, clave, 32, sodium_base64_VARIANT_ORIGINAL);
    const std::string linea = std::string(texto) + "\n";
    return escribir(ruta, Bytes(linea.begin(), linea.end()), {});
}

// The header is the first line with its line feed.
std::size_t largoEncabezado(const Bytes& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            return i + 1;
        }
    }
    return bytes.size();
}

int sellar(const char* entrada, const char* salida) {
    unsigned char publica[32];
    if (!leerClave("LUDRO_CLAVE_PUBLICA", publica)) {
        return fallar(kClave, "Clave pública ilegible o no indicada (LUDRO_CLAVE_PUBLICA).");
    }
    Bytes todo;
    if (!leer(entrada, todo)) {
        return fallar(kArchivo, std::string("No se puede leer ") + entrada);
    }
    const std::size_t n = largoEncabezado(todo);
    const Bytes encabezado(todo.begin(), todo.begin() + long(n));
    Bytes sellado(todo.size() - n + crypto_box_SEALBYTES);
    if (crypto_box_seal(sellado.data(), todo.data() + n, todo.size() - n, publica) != 0) {
        return fallar(kCifrado, "No se pudo cifrar el archivo.");
    }
    if (!escribir(salida, encabezado, sellado)) {
        return fallar(kArchivo, std::string("No se puede escribir ") + salida);
    }
    return kBien;
}

int abrir(const char* entrada, const char* salida) {
    unsigned char secreta[32];
    if (!leerClave("LUDRO_CLAVE_SECRETA", secreta)) {
        return fallar(kClave, "Clave secreta ilegible o no indicada (LUDRO_CLAVE_SECRETA).");
    }
    unsigned char publica[32];
    crypto_scalarmult_base(publica, secreta);
    Bytes todo;
    if (!leer(entrada, todo)) {
        return fallar(kArchivo, std::string("No se puede leer ") + entrada);
    }
    const std::size_t n = largoEncabezado(todo);
    if (todo.size() - n < crypto_box_SEALBYTES) {
        return fallar(kCifrado, "El archivo no está cifrado para esta clave.");
    }
    const Bytes encabezado(todo.begin(), todo.begin() + long(n));
    Bytes cuerpo(todo.size() - n - crypto_box_SEALBYTES);
    if (crypto_box_seal_open(cuerpo.data(), todo.data() + n, todo.size() - n, publica, secreta) !=
        0) {
        return fallar(kCifrado, "El archivo no está cifrado para esta clave.");
    }
    if (!escribir(salida, encabezado, cuerpo)) {
        return fallar(kArchivo, std::string("No se puede escribir ") + salida);
    }
    return kBien;
}

int generar(const char* rutaPublica, const char* rutaSecreta) {
    unsigned char publica[32];
    unsigned char secreta[32];
    crypto_box_keypair(publica, secreta);
    if (!escribirClave(rutaPublica, publica) || !escribirClave(rutaSecreta, secreta)) {
        return fallar(kArchivo, "No se pudieron escribir las claves.");
    }
    return kBien;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        return fallar(kUso, "Uso: ludro /E|/D entrada salida  |  ludro /G publica secreta");
    }
    if (sodium_init() < 0) {
        return fallar(kCifrado, "No se pudo iniciar la biblioteca de cifrado.");
    }
    const std::string orden = argv[1];
    if (orden == "/E" || orden == "/e") {
        return sellar(argv[2], argv[3]);
    }
    if (orden == "/D" || orden == "/d") {
        return abrir(argv[2], argv[3]);
    }
    if (orden == "/G" || orden == "/g") {
        return generar(argv[2], argv[3]);
    }
    return fallar(kUso, "Uso: ludro /E|/D entrada salida  |  ludro /G publica secreta");
}
