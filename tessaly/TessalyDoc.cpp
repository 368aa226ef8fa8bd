/*
 * Defines only the default constructor; all behaviour comes from CPictureDoc.
 */
#include "TessalyDoc.h"

CTessalyDoc::CTessalyDoc() = default;
