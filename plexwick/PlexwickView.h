#pragma once

#include <QString>

#include "PictureView.h"

class CPlexwickDoc;

// A window on a Plexwick picture: the picture as one field of an interlaced display shows it,
// every other row blanked while interlacing is on, magnified 1 to 16 times and centred on grey.
// Each window keeps its own state; every paint builds the shown part of the picture anew.
class CPlexwickView : public CPictureView {
    Q_OBJECT
public:
    explicit CPlexwickView(CDocument* document);

    CPlexwickDoc* GetDocument() const;

    int Field() const { return m_nField; }
    bool IsInterlaced() const { return m_bInterlace; }

    // The commands, as the menus, keys and tests give them.
    void OnInterlace();
    void OnNextField();

    // Beside the picture, with the field and the magnification.
    QString SuggestedSaveName() const override;
    // Writes the picture as this view shows it (blanking and magnification applied) to path
    // as an uncompressed BMP in the picture's depth; never the opened picture's own file.
    // False, after saying why, when it cannot.
    bool SavePicture(const QString& path) override;

protected:
    const MessageMap* GetMessageMap() const override;
    // The part as the field shows it, through a scratch picture of that part alone; false when
    // the scratch cannot be made.
    bool DrawPicturePart(CDC& dc, const QRect& pixels, const QRect& target) override;

    void OnUpdateInterlace(CCmdUI& ui);
    void OnUpdateNextField(CCmdUI& ui);

private:
    int m_nField = 0;
    bool m_bInterlace = false;
};
