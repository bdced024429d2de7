/*
 * Answers size and caption-gap queries for check boxes and radio buttons with fixed numbers,
 * passing other metrics to the wrapped style.
 */
#include "WindowStyle.h"

#include <QApplication>
#include <QStyleFactory>

namespace {

constexpr int kIndicatorSize = 13;
constexpr int kIndicatorCaptionGap = 3;

}  // namespace

// QProxyStyle takes ownership of the style it wraps, so it gets a new instance, not the
// application's own.
WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return kIndicatorSize;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return kIndicatorCaptionGap;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}
