#pragma once

#include <map>
#include <vector>

#include <QKeyCombination>
#include <QString>
#include <QStringList>

// A program's resources as data, addressed by number: menus, accelerators, strings, toolbars,
// dialog templates and icons. Each program fills one ResourceSet.

// A menu item: a command (id > 0), a popup (children), or a separator (neither).
struct MenuItem {
    QString text;
    int id = 0;
    std::vector<MenuItem> children;

    bool IsSeparator() const { return id == 0 && children.empty(); }
    bool IsPopup() const { return !children.empty(); }
};

MenuItem Popup(const QString& text, std::vector<MenuItem> children);
MenuItem Command(const QString& text, int id);
MenuItem Separator();

// The text of a numbered entry of a list in a menu (recent files, windows): the numbers 1 to 9
// are its mnemonics; later entries have none, as the keys 1 to 9 already belong to the first
// nine. An ampersand in the text stands for itself.
QString NumberedMenuText(int number, const QString& text);

struct Accelerator {
    QKeyCombination key;
    int id;
};

// The keys every document/view program has: New, Open, Save, Print, Undo, Cut, Copy, Paste
// (each also under its older key) and the next and previous pane.
const std::vector<Accelerator>& StandardAccelerators();
// Those and Ctrl+F4, which closes the active document window.
const std::vector<Accelerator>& MdiAccelerators();

// One control of a dialog template, in dialog units.
struct DialogItem {
    enum class Kind { Text, Icon, DefaultButton, Button, Slider, ReadOnlyEdit };
    Kind kind;
    int id;
    QString text; // for an icon: the icon's resource path
    int x, y, width, height;
};

struct DialogTemplate {
    QString caption;
    int width = 0, height = 0; // dialog units
    QString fontName;
    int fontPoints = 8;
    std::vector<DialogItem> items;
    // The widest texts the read-only value boxes show, any figure standing for every figure:
    // the dialog is laid out wide enough for them in its font.
    QStringList widestValues;
};

// A toolbar: command ids in order (0 for a separator) and one image per command.
struct ToolbarTemplate {
    std::vector<int> buttons;
    std::map<int, QString> images; // command id -> image resource path
};

struct ResourceSet {
    std::map<int, std::vector<MenuItem>> menus;
    std::map<int, std::vector<Accelerator>> accelerators;
    std::map<int, QString> strings;
    std::map<int, ToolbarTemplate> toolbars;
    std::map<int, DialogTemplate> dialogs;
    std::map<int, QString> icons; // icon id -> resource path

    QString String(int id) const;
    // The status-bar prompt and the tooltip of a command's string ("prompt\ntip").
    QString Prompt(int id) const;
    QString Tooltip(int id) const;
};
