// PDF documents written to a file as every save writes: checked first, never half-written.
#pragma once

#include <QPageLayout>
#include <QString>
#include <functional>
#include <string>

#include "base/status.h"

class QPagedPaintDevice;

// Checks the target as the Save command does (a folder, a pipe or device, a file
// without write bits: refused before anything is drawn or opened), draws the pages
// with paint into memory on a PDF writer of that layout and resolution, and writes
// them with WriteWholeFile.
Status WritePdfFile(const std::string& path, const QPageLayout& layout, int resolution,
                    const QString& title, const std::function<void(QPagedPaintDevice&)>& paint);
