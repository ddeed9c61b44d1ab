#pragma once

// A QGuiApplication on the offscreen platform, made once in LLVMFuzzerInitialize, for targets whose
// readers lay text out in a QTextDocument.
namespace KeldoraFuzz {

void startGuiApplication();

} // namespace KeldoraFuzz
