// The user's platform style with the indicators of check boxes and radio
// buttons drawn at the layout's own measure: a 13-pixel box or circle and a
// 3-pixel gap before the caption. Wider style defaults would clip captions
// such as "Always on top" in their designed widths.
#pragma once

#include <QProxyStyle>

class WindowStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Wraps a fresh instance of the application's current style.
    WindowStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};
