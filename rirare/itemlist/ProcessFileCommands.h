#pragma once

#include "rirare/store/MtxCodec.h"

#include <QString>

namespace tallix::rirare {

struct ListSession;
struct Workshop;

// What the program does for the file commands: saving under its names, the reader's hooks,
// the size files are written for and the cover shown while a process loads.
class ProcessFileHost
{
public:
    virtual ~ProcessFileHost() = default;
    // Asks for a process file name and saves there (an empty suggestion: a new name in the
    // results folder); the path saved, or empty.
    virtual QString askProcessFileName(const QString &suggestion) = 0;
    // Saves the process where it is; reports a failure itself and returns false.
    virtual bool saveProcess() = 0;
    // The screen defaults and messages of a process file read.
    virtual LoadHooks loadHooks() = 0;
    // The size the process file is written for.
    virtual ReferenceSize referenceSize() = 0;
    // The full-screen background window: shown while a process loads.
    virtual void showCover(bool shown) = 0;
};

// What the file commands need of the list window.
class ProcessFileView
{
public:
    virtual ~ProcessFileView() = default;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString &caption) = 0;
    // The list shows the process afresh; alphabetic first puts it into item-number order.
    virtual void showList(bool alphabetic) = 0;
    // The list's cells go before a load; after a template's items are declined its rows too.
    virtual void clearList(bool rowsToo) = 0;
    // A load replaced the process: its title is shown.
    virtual void processReplaced() = 0;
};

// The list window's file commands: open and save the process, its templates and the default
// template, the import of items, and the save asked for before the process is replaced or the
// window closes. Questions and choices go through the prompt; without a host nothing is saved.
class ProcessFileCommands
{
public:
    ProcessFileCommands(RirareProcess &process, Workshop &workshop, ListSession &session, ProcessFileView &view);

    void setWorkshop(Workshop &workshop) { m_workshop = &workshop; }
    void setHost(ProcessFileHost *host) { m_host = host; }
    bool hasHost() const { return m_host != nullptr; }
    // The install folder (ending in "/") that holds the templates.
    void setInstallFolder(const QString &folder) { m_installFolder = folder; }
    const QString &installFolder() const { return m_installFolder; }

    // The folder of the process templates and the file naming the default one.
    QString templateFolder() const;
    QString defaultTemplateFile() const;

    // The process as it was last loaded or saved here; a change since asks before it is replaced.
    void markSaved();
    bool changed() const;
    bool savedOnce() const { return !m_savedText.isNull(); }
    // Yes saves (a cancelled or failed save keeps the process), No goes on, Cancel keeps it.
    bool askToSaveChanges();

    void open();
    void save();
    void saveAs();
    void saveTemplateAs();
    // Without a name a file dialog chooses; else a plain name of the template folder's list.
    void loadTemplate(const QString &wizardTemplate = {});
    void setDefaultTemplate();
    void clearDefaultTemplate();
    // Items from a text file, one a line.
    void importItems();
    // The save the closing window asks for or makes in the program's mode (DISPLAY none);
    // false keeps the window open.
    bool saveBeforeClosing(const QString &mode);

private:
    // Saves where the process is ("*"), or under a name asked for with that suggestion.
    bool saveByName(const QString &suggestion);
    bool loadFrom(const QString &path);
    QString processText() const;

    RirareProcess &m_process;
    Workshop *m_workshop;
    ListSession &m_session;
    ProcessFileView &m_view;
    ProcessFileHost *m_host = nullptr;
    QString m_installFolder;
    // The process file's text when last loaded or saved; null before the window first showed.
    QString m_savedText;
};

}  // namespace tallix::rirare
