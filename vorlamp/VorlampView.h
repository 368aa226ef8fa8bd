#pragma once

#include "picture/DibImage.h"
#include "View.h"
#include "WaveformPicture.h"

class CVorlampDoc;

// The one view of Vorlamp: the composite line of the document's colour over its graticule,
// drawn off-screen at the client size (over a ground drawn once per size) and copied in one
// step. Save As and Save write that picture, through the picture programs' saving.
class CVorlampView : public CView {
    Q_OBJECT
public:
    explicit CVorlampView(CDocument* document);

    CVorlampDoc* GetDocument() const;

    void OnDraw(CDC* dc) override;
    void DrawWaveform(CDC& dc, const QRect& rect) const;

    // Writes the picture OnDraw paints now, never over the file that Open named; false, after
    // telling the user why, when it does not.
    bool SavePicture(const QString& path);

protected:
    const MessageMap* GetMessageMap() const override;

    void OnFileSaveAs();
    void OnUpdateFileSave(CCmdUI& ui);

private:
    QString SuggestedSaveName() const;

    // Kept from paint to paint: the picture's memory and what lies under the trace.
    DibImage m_picture;
    WaveformGround m_ground;
};
