// Drawing a PDF document in memory and saving it by the program's save rules.
#include "ui/pdf_file.h"

#include <QBuffer>
#include <QPdfWriter>

#include "platform/file_io.h"
#include "render/pdf_font_names.h"

Status WritePdfFile(const std::string& path, const QPageLayout& layout, int resolution,
                    const QString& title, const std::function<void(QPagedPaintDevice&)>& paint) {
  if (Status target = CheckWriteTarget(path); !target.ok()) return target;
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Velmoran"));
    writer.setTitle(title);
    writer.setResolution(resolution);
    writer.setPageLayout(layout);
    paint(writer);
  }
  const QByteArray tagged = WithSubsetTags(buffer.data());
  return WriteWholeFile(path,
                        std::string(tagged.constData(), static_cast<std::size_t>(tagged.size())));
}
