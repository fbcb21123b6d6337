#include "controller/setup/SettingsFiles.h"

#include "common/Val.h"
#include "platform/crypto/TextCipher.h"

#include <QDir>
#include <QFile>

namespace tallix::controller::setup {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString line(const QString &key, const QString &value)
{
    return key + value + kCrLf;
}

// The file's own spelling when one with that name exists in the folder, any case.
QString markerPath(const QString &installFolder)
{
    return findFileNoCase(installFolder, QStringLiteral("baseKB.txt"));
}

}  // namespace

QString portFileText(const PortSettings &p)
{
    QString text;
    for (int i = 0; i < p.portCount && i < p.portNumber.size(); ++i) {
        const qint32 port = p.portNumber[i];
        if (port < 0)
            continue;
        text += line(QStringLiteral("Port="), QString::number(port));
        text += line(QStringLiteral("BaseType="), p.baseType.value(i));
        text += line(QStringLiteral("GridLo="), QString::number(p.gridLo.value(i)));
        text += line(QStringLiteral("GridHi="), QString::number(p.gridHi.value(i)));
        text += line(QStringLiteral("Duplicate="), boolText(p.duplicate.value(i)));
        if (i > 0)
            text += line(QStringLiteral("OffSet="), QString::number(p.offset.value(i)));
    }
    text += line(QStringLiteral("PopUpOn="), boolText(p.popUpOn));
    text += line(QStringLiteral("Popup="), QString::number(p.popUpWhenDownTo));
    text += line(QStringLiteral("How many="), QString::number(p.popUpHowMany));
    text += line(QStringLiteral("Lo="), QString::number(p.keypadLo));
    text += line(QStringLiteral("Hi="), QString::number(p.keypadHi));
    text += line(QStringLiteral("Close="), QString::number(p.closeVotingMode));
    text += line(QStringLiteral("ClosePercent="), singleText(p.closePercent));
    text += line(QStringLiteral("ScrollingDisplay="), boolText(p.scrollingDisplay));
    return text;
}

FileResult writePortFile(const QString &installFolder, const QString &password, const PortSettings &ports)
{
    const QString sealed = crypto::EncryptText(password, portFileText(ports));
    if (sealed == QLatin1String(crypto::kEncryptFailed))
        return FileResult::failure(QStringLiteral("Error writing data to port file, please try again"));
    return writeWholeFile(installFolder + QStringLiteral("port.tlc"), sealed);
}

QString keypadTypesErrorText()
{
    return QStringLiteral(
        "Error reading in keypad types from data file.  Please close and restart the setup to try again");
}

KeypadTypes readKeypadTypes(const QString &installFolder, const QString &password)
{
    KeypadTypes types;
    types.entries << QStringLiteral("None");
    const QString path = findFileNoCase(installFolder, QStringLiteral("kpad.tlc"));
    if (fileExists(path)) {
        const TextRead file = readWholeFile(path);
        QString joined = file.text;
        joined.remove(QLatin1Char('\r'));
        joined.remove(QLatin1Char('\n'));
        const QString plain = file.ok ? crypto::DecryptText(password, joined) : QString();
        if (!file.ok || plain == QLatin1String(crypto::kDecryptFailed)) {
            types.error = true;
            return types;
        }
        types.entries << plain.split(kCrLf);
    } else {
        types.entries << QStringLiteral("OrbitKey") << QStringLiteral("OrbitKey v1 (Grey)")
                      << QStringLiteral("OptionFinder\\Reply SR/EX/EU") << QStringLiteral("CPS \\ PDK")
                      << QStringLiteral("ResponseCard IR") << QStringLiteral("PRS");
    }
    types.entries << QStringLiteral("Keyboard");
    return types;
}

bool baseKbFileExists(const QString &installFolder)
{
    return fileExists(markerPath(installFolder));
}

FileResult writeBaseKbFile(const QString &installFolder)
{
    if (baseKbFileExists(installFolder))
        return FileResult::success();
    return writeWholeFile(installFolder + QStringLiteral("baseKB.txt"), QString());
}

bool deleteBaseKbFile(const QString &installFolder)
{
    const QString path = markerPath(installFolder);
    return !fileExists(path) || QFile::remove(path);
}

}  // namespace tallix::controller::setup
