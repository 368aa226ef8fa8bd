#include "Dialog.h"

#include <algorithm>
#include <utility>

#include <QEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "Resources.h"
#include "SliderCtrl.h"
#include "WinApp.h"

namespace {

// Windows' rule: the average width of the 52 letters, rounded, and the font's height.
void DialogBaseUnits(const QFont& font, int& x, int& y)
{
    const QFontMetrics metrics(font);
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    x = (letters / 26 + 1) / 2;
    y = metrics.height();
}

// The frame and the line edit's own margins of a value box, both sides.
constexpr int ValueBoxMargins = 8;

// The widest of the samples in the font, each figure of them taken as the font's widest one:
// the figures of some fonts differ in width, and a box must hold any number of the sample's shape.
QString WidestValue(const QFontMetrics& metrics, const QStringList& samples)
{
    QChar widestFigure = u'0';
    for (char16_t figure = u'1'; figure <= u'9'; ++figure)
        if (metrics.horizontalAdvance(QChar(figure)) > metrics.horizontalAdvance(widestFigure))
            widestFigure = QChar(figure);
    QString widest;
    for (QString sample : samples) {
        for (QChar& c : sample)
            if (c.isDigit())
                c = widestFigure;
        if (metrics.horizontalAdvance(sample) > metrics.horizontalAdvance(widest))
            widest = sample;
    }
    return widest;
}

// A template's read-only value box. The dialog is laid out wide enough for the widest value of
// its template in the dialog's font; a number wider still is shown whole in a smaller font, from
// its first character, rather than cut (a clipped "360.000" reads "60.000").
class ValueBox : public QLineEdit {
public:
    ValueBox(QWidget* parent, QString widest) : QLineEdit(parent), m_font(font()), m_widest(std::move(widest))
    {
        setReadOnly(true);
        connect(this, &QLineEdit::textChanged, this, [this] { Fit(); });
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLineEdit::resizeEvent(event);
        Fit();
    }

private:
    static constexpr double SmallestPoints = 5.0;

    bool Fits(const QFont& font) const
    {
        const QFontMetrics metrics(font);
        const int room = width() - ValueBoxMargins;
        return metrics.horizontalAdvance(text()) <= room && metrics.horizontalAdvance(m_widest) <= room;
    }

    void Fit()
    {
        QFont fitted = m_font;
        while (!Fits(fitted) && fitted.pointSizeF() > SmallestPoints)
            fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
        setFont(fitted);
        setCursorPosition(0);
    }

    QFont m_font;
    QString m_widest;
};

} // namespace

CDialog::CDialog(int templateId, QWidget* parent) : QDialog(parent), m_templateId(templateId)
{
    Build();
}

QPoint CDialog::MapDialogUnits(int x, int y) const
{
    return QPoint(x * m_baseX / 4, y * m_baseY / 8);
}

void CDialog::Build()
{
    const ResourceSet& resources = AfxGetApp()->Resources();
    const auto found = resources.dialogs.find(m_templateId);
    if (found == resources.dialogs.end())
        return;
    const DialogTemplate& dialog = found->second;
    setWindowTitle(dialog.caption);
    // A modal frame with a caption and a system menu: a close box, no minimise or maximise box
    // (minimising a dialog would take its main window along).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The template's font where the system has it, the system's own otherwise, at its size.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (QFontDatabase::hasFamily(dialog.fontName))
        font.setFamily(dialog.fontName);
    font.setPointSize(dialog.fontPoints);
    setFont(font);
    DialogBaseUnits(font, m_baseX, m_baseY);
    const QString widest = WidestValue(QFontMetrics(font), dialog.widestValues);
    WidenForValue(dialog, QFontMetrics(font).horizontalAdvance(widest) + ValueBoxMargins);
    const QPoint size = MapDialogUnits(dialog.width, dialog.height);
    setFixedSize(size.x(), size.y());

    for (const DialogItem& item : dialog.items) {
        QWidget* widget = nullptr;
        switch (item.kind) {
        case DialogItem::Kind::Text:
            widget = new QLabel(item.text, this);
            break;
        case DialogItem::Kind::Icon: {
            auto* label = new QLabel(this);
            const QPoint iconSize = MapDialogUnits(item.width, item.height);
            label->setPixmap(QIcon(item.text).pixmap(std::min(iconSize.x(), iconSize.y())));
            widget = label;
            break;
        }
        case DialogItem::Kind::DefaultButton:
        case DialogItem::Kind::Button: {
            auto* button = new QPushButton(item.text, this);
            button->setDefault(item.kind == DialogItem::Kind::DefaultButton);
            const int id = item.id;
            connect(button, &QPushButton::clicked, this, [this, id] {
                if (id == IDOK)
                    accept();
                else if (id == IDCANCEL)
                    reject();
                else
                    OnCmdMsg(id, CmdRequest::Run, nullptr);
            });
            widget = button;
            break;
        }
        case DialogItem::Kind::Slider: {
            auto* slider = new QSlider(Qt::Horizontal, this);
            slider->setTickPosition(QSlider::NoTicks);
            widget = slider;
            break;
        }
        case DialogItem::Kind::ReadOnlyEdit:
            widget = new ValueBox(this, widest);
            break;
        }
        const QPoint topLeft = MapDialogUnits(item.x, item.y);
        const QPoint extent = MapDialogUnits(item.width, item.height);
        widget->setGeometry(topLeft.x(), topLeft.y(), extent.x(), extent.y());
        if (item.id > 0)
            m_items[item.id] = widget;
    }
}

void CDialog::WidenForValue(const DialogTemplate& dialog, int pixels)
{
    // A template laid out for a font whose figures are narrower than this one's would cut its
    // numbers: the whole dialog grows in proportion until its narrowest value box holds them.
    for (const DialogItem& item : dialog.items)
        if (item.kind == DialogItem::Kind::ReadOnlyEdit && item.width > 0)
            m_baseX = std::max(m_baseX, (4 * pixels + item.width - 1) / item.width);
}

void CDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        QTimer::singleShot(0, this, [this] { showNormal(); });
}

int CDialog::DoModal()
{
    OnInitDialog();
    return exec();
}

bool CDialog::OnInitDialog()
{
    DoDataExchange();
    return true;
}

void CDialog::DoDataExchange() {}

void CDialog::OnHScroll(int, int, CSliderCtrl*) {}

void CDialog::DDX_Control(int id, CSliderCtrl& control)
{
    control.Attach(qobject_cast<QSlider*>(GetDlgItem(id)), id,
                   [this](int code, int position, CSliderCtrl* slider) { OnHScroll(code, position, slider); });
}

QWidget* CDialog::GetDlgItem(int id) const
{
    const auto found = m_items.find(id);
    return found == m_items.end() ? nullptr : found->second;
}

void CDialog::SetDlgItemText(int id, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(GetDlgItem(id)))
        label->setText(text);
    else if (auto* button = qobject_cast<QPushButton*>(GetDlgItem(id)))
        button->setText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(GetDlgItem(id)))
        edit->setText(text);
}
