#include "TessalyExport.h"

#include <cstdio>

#include "DecimationEngine.h"
#include "picture/DibImage.h"
#include "ExportCommandLine.h"
#include "PictureLoss.h"

namespace {

int ChannelByName(const QString& name)
{
    for (int i = 0; i < ChannelCount; ++i) {
        if (name.compare(QLatin1String(Channels[i].name), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

int Tessaly::RunExport(ProgramArguments& arguments)
{
    ExportCommandLine command(arguments, "tessaly",
                              QStringLiteral("Shows a picture with one colour channel at a lower resolution."));
    const QCommandLineOption channelOption(
        "channel", "The channel: Y, U, V, UV, I, Q, IQ, R, G, B or None.", "NAME", "None");
    const QCommandLineOption factorOption(
        "factor", "The decimation factor: 1, 2, 3, 4, 8, 16, 32, 64, 128, 256, 512 or 1024.", "N", "3");
    const QCommandLineOption psnrOption(
        "psnr", "Print how far the result is from the picture: PSNR of R, G, B and all, in dB.");
    command.Parser().addOption(channelOption);
    command.Parser().addOption(factorOption);
    command.Parser().addOption(psnrOption);
    if (const auto done = command.Parse())
        return *done;

    const int channel = ChannelByName(command.Parser().value(channelOption));
    const std::optional<int> factor = command.NumberOneOf(factorOption, FactorTable);
    if (channel < 0)
        return command.UnknownValue(channelOption);
    if (!factor)
        return command.UnknownValue(factorOption);

    const bool psnr = command.Parser().isSet(psnrOption);
    PictureLoss loss;
    const int status = command.Export([&](const DibImage& picture, DibImage& processed, FileStatus&) {
        DecimateImage(picture, channel, *factor, processed);
        if (psnr)
            loss = MeasureLoss(picture, processed);
    });
    if (status == 0 && psnr)
        std::printf("%s\n", loss.LineText().c_str());
    return status;
}
