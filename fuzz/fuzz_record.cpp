// Fuzzes the saved-record parser: any bytes as a deciphered record text; a parsed record is written back to
// text and must parse again to the same text.
#include "DB/DBManager.h"

#include "engine/base/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine::setLogSink([](const std::string&) {});
    QVDBManager record;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (record.ParseRecordText(text.c_str())) {
        record.SetPlayerName(record.GetPlayerName());
        const std::string written = record.RecordText();
        QVDBManager again;
        if (!again.ParseRecordText(written) || again.RecordText() != written) {
            std::abort();
        }
    }
    return 0;
}
