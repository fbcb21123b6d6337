#include "zazude/forms/Zazude.h"

#include "common/forms/comms.h"

#include <QCoreApplication>

namespace tallix::zazude {

Zazude::Zazude()
    : m_windows(std::make_unique<forms::PowerPointWindows>(forms::TitleRules::Vote))
{
}

Zazude::~Zazude() = default;

void Zazude::ZazudeMain(const QString &) {}
void Zazude::EndZazude()
{
    m_ending = true;
    QCoreApplication::exit(0);
}
void Zazude::FinishZazude() {}
void Zazude::HideLastSlide() {}
void Zazude::ReturnToSlide(int) {}
void Zazude::WriteVoteStatus(const QString &) {}
void Zazude::WriteZazudeActiveMarker() {}
void Zazude::ReadChartFadeSetting() {}
int Zazude::GetCurrentSlideIndex()
{
    return -1;
}
void Zazude::ResetWindowLists() {}
void Zazude::EnablePowerPointWindows(bool) {}
void Zazude::PlaceChartWindow(QWidget *, double, double, double, double) {}
void Zazude::CentreFormOnPowerPoint(QWidget *, bool) {}
bool Zazude::WindowExists(const QString &)
{
    return false;
}
void Zazude::ParkMouseCursor() {}
void Zazude::SendCommandtoController(const QString &) {}

}  // namespace tallix::zazude
