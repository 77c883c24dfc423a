#include "platform/process.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/halt.h"
#include "platform/terminal_io.h"

void OPEN_STANDARD_DESCRIPTORS() {
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free number is taken, which is fd itself: those below
        // it are open by now.
        int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

volatile std::sig_atomic_t SIGNAL_PENDING = 0;

void ACT_ON_ARRIVED_SIGNALS() {
    SIGNAL_PENDING = 0;  // before the look: a signal after it is seen the next time
    if (int sig = TAKE_END_SIGNAL()) PROGRAM_END_BY_SIGNAL(sig);
    ACT_ON_JOB_CONTROL();
}
