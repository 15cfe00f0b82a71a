// The registration server's answers: any bytes give a number, a fault or an error, never a crash.
#include "exchange/dibt/Registration.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto a = wb::exchange::parseNumberAnswer(bytes);
    if (a.Kind == wb::exchange::TAnswerKind::Number && !wb::exchange::isRegistrationNumber(a.Number))
        __builtin_trap();
    if (a.Kind != wb::exchange::TAnswerKind::Number && a.Text.isEmpty())
        __builtin_trap();
    (void)wb::exchange::parseHandOverAnswer(bytes);
    return 0;
}
