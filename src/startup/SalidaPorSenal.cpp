/*
 * Turns SIGINT and SIGTERM into the Qt signal salir through a self-pipe. The handler writes one
 * byte, and a QSocketNotifier on the read end calls leer in the event loop, which drains the pipe
 * and emits salir.
 */
#include "startup/SalidaPorSenal.h"

#include <fcntl.h>
#include <unistd.h>
#include <QSocketNotifier>
#include <csignal>

namespace {

// Kept at file scope because the C handler cannot reach the object; both ends are -1 while no pipe
// is open.
int tuberia[2] = {-1, -1};
constexpr int kSenales[] = {SIGINT, SIGTERM};

extern "C" void alRecibir(int) {
    const char byte = 1;
    // Nothing else is safe inside a signal handler; a full pipe already holds a request.
    [[maybe_unused]] const ssize_t escritos = ::write(tuberia[1], &byte, 1);
}

}  // namespace

SalidaPorSenal::SalidaPorSenal(QObject* padre) : QObject(padre) {
    // Non-blocking ends keep the handler's write and leer's draining loop from waiting. On failure
    // no handler is installed and aviso_ stays null.
    if (::pipe2(tuberia, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    aviso_ = new QSocketNotifier(tuberia[0], QSocketNotifier::Read, this);
    connect(aviso_, &QSocketNotifier::activated, this, &SalidaPorSenal::leer);
    struct sigaction accion = {};
    accion.sa_handler = alRecibir;
    sigemptyset(&accion.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing.
    accion.sa_flags = SA_RESTART;
    for (int senal : kSenales) {
        ::sigaction(senal, &accion, nullptr);
    }
}

SalidaPorSenal::~SalidaPorSenal() {
    for (int senal : kSenales) {
        ::signal(senal, SIG_DFL);
    }
    if (aviso_ != nullptr) {
        delete aviso_;
        ::close(tuberia[0]);
        ::close(tuberia[1]);
        tuberia[0] = tuberia[1] = -1;
    }
}

void SalidaPorSenal::leer() {
    char bytes[16];
    while (::read(tuberia[0], bytes, sizeof bytes) > 0) {
    }
    // Later signals are drained but ignored, so salir is emitted only once per instance.
    if (!pedida_) {
        pedida_ = true;
        emit salir();
    }
}
