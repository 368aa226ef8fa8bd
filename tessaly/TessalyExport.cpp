/*
 * Runs one picture through the decimation engine from the command line and writes the result, or
 * its amplified difference from the picture. The options are registered first, then parsed, then
 * checked, so a bad value ends the run before Export starts. Export hands its callback the picture
 * and an empty-handed result to fill; the callback also leaves the loss in a local that is printed
 * once Export has succeeded.
 */
#include "TessalyExport.h"

#include <cstdio>

#include "DecimationEngine.h"
#include "picture/DibImage.h"
#include "ExportCommandLine.h"
#include "PictureDifference.h"
#include "PictureLoss.h"

namespace {

// Gives the index in Channels, which is the channel number the engine takes, or -1 for an unknown
// name. Case is ignored, so "iq" gives 6.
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
    // Without the option the channel is None, for which the engine copies the picture whatever the
    // factor.
    const QCommandLineOption channelOption(
        "channel", QStringLiteral("The channel: %1.").arg(ExportCommandLine::ValueList(Channels, &ChannelInfo::name)),
        "NAME", "None");
    const QCommandLineOption factorOption(
        "factor", QStringLiteral("The decimation factor: %1.").arg(ExportCommandLine::ValueList(FactorTable)), "N",
        "3");
    const QCommandLineOption differenceOption(
        "difference",
        QStringLiteral("Write how far the result is from the picture: the difference times GAIN, %1.")
            .arg(ExportCommandLine::ValueList(DifferenceGains)),
        "GAIN");
    const QCommandLineOption psnrOption(
        "psnr", "Print how far the result is from the picture: PSNR of R, G, B and all, in dB.");
    command.Parser().addOption(channelOption);
    command.Parser().addOption(factorOption);
    command.Parser().addOption(differenceOption);
    command.Parser().addOption(psnrOption);
    // A value here is already the exit status, so it is returned as it stands.
    if (const auto done = command.Parse())
        return *done;

    const int channel = ChannelByName(command.Parser().value(channelOption));
    const std::optional<int> factor = command.NumberOneOf(factorOption, FactorTable);
    const bool difference = command.Parser().isSet(differenceOption);
    // Without the option the gain is a present 0, which passes the check below and is never used;
    // an empty one means a value that DifferenceGains lacks.
    const std::optional<int> gain = difference ? command.NumberOneOf(differenceOption, DifferenceGains) : 0;
    if (channel < 0)
        return command.UnknownValue(channelOption);
    if (!factor)
        return command.UnknownValue(factorOption);
    // The option is named for what is written, its value for how much it is amplified.
    if (!gain)
        return command.Usage(QStringLiteral("unknown gain '%1'").arg(command.Parser().value(differenceOption)));

    const bool psnr = command.Parser().isSet(psnrOption);
    PictureLoss loss;
    const int status = command.Export([&](const DibImage& picture, DibImage& result, FileStatus&) {
        DibImage processed;
        DecimateImage(picture, channel, *factor, processed);
        // The loss is the processed picture's, also when its difference is what is written.
        if (psnr)
            loss = MeasureLoss(picture, processed);
        if (difference)
            MakeDifferencePicture(picture, processed, *gain, result);
        else
            result.Swap(processed);
    });
    // LineText does not look at loss.valid: a loss that was never measured would print as 0.00
    // figures.
    if (status == 0 && psnr)
        std::printf("%s\n", loss.LineText().c_str());
    return status;
}
