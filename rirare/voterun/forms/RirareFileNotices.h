#pragma once

#include "rirare/store/MtxCodec.h"

namespace tallix::rirare {

class Rirare;

// The program's side of its process files: the messages and notices of a load, the fix-ups the
// program adds to it, and the information window while a save lasts.
class RirareFileNotices
    : public PromptedLoadHost
    , public SaveNotice
{
public:
    explicit RirareFileNotices(Rirare &program);

    bool isFontInstalled(const QString &name) const override;
    void showInfo(const QString &text) override;
    void afterCompleteRead() override;

    void begin() override;
    void end() override;
    void wait(int milliseconds) override;

private:
    Rirare &m_program;
};

}  // namespace tallix::rirare
