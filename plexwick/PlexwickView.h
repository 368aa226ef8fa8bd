#pragma once

#include <QString>

#include "ScrollView.h"

class CPlexwickDoc;
class DibImage;

// A window on a Plexwick picture: the picture as one field of an interlaced display shows it,
// every other row blanked while interlacing is on, magnified 1 to 16 times and centred on grey.
// Each window keeps its own state; every paint builds the shown part of the picture anew.
class CPlexwickView : public CScrollView {
    Q_OBJECT
public:
    explicit CPlexwickView(CDocument* document);

    CPlexwickDoc* GetDocument() const;

    void OnUpdate(CView* sender, long hint) override;
    void OnDraw(CDC* dc) override;

    int Magnification() const { return m_nMagnification; }
    int Field() const { return m_nField; }
    bool IsInterlaced() const { return m_bInterlace; }

    // The commands, as the menus, keys and tests give them.
    void OnInterlace();
    void OnNextField();
    void OnMagnification(int id);

    // The name Save As suggests: beside the picture, with the field and the magnification.
    QString SuggestedSaveName() const;
    // Writes the picture as this view shows it (blanking and magnification applied) to path
    // as an uncompressed BMP in the picture's depth; never the opened picture's own file.
    // False, after saying why, when it cannot.
    bool SavePicture(const QString& path);

protected:
    const MessageMap* GetMessageMap() const override;
    // Ctrl + wheel steps through the magnifications; the plain wheel scrolls.
    void wheelEvent(QWheelEvent* event) override;
    // The pixel under the pointer goes to the status bar.
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

    void OnUpdateInterlace(CCmdUI& ui);
    void OnUpdateNextField(CCmdUI& ui);
    void OnUpdateMagnification(CCmdUI& ui);
    void OnFileSaveAs();
    void OnUpdateFileSave(CCmdUI& ui);

private:
    const DibImage& Picture() const;
    // The part of the picture (picture pixels) as the field shows it, stretched onto target.
    // False when the scratch picture cannot be made.
    bool DrawField(CDC& dc, const QRect& part, const QRect& target) const;
    void SetScrollSizesForPicture();

    int m_nMagnification = 1;
    int m_nField = 0;
    bool m_bInterlace = false;
};
