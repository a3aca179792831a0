/*
 * Finds round stickers of one colour in a photo in four stages. searchSpots labels colour blobs on
 * a reduced copy of the picture. measureSpot re-measures each blob at full size. medianArea then
 * takes the typical area of a complete round spot as the reference disc. detectMarkers sorts each
 * spot into one of four outcomes: a marker (with a sub-pixel centre from weightedCentre), a
 * cut-off issue, a touching issue, or nothing. colourRange and colourMask supply the same hue test
 * to both the search and the measuring stage.
 */
#include "imaging/MarkerDetector.h"

#include "imaging/CvImage.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace kinetrix::imaging {

namespace {

// The search runs on a copy about this long; each find is measured again at full size.
constexpr int kSearchLongSide = 1000;
constexpr int kHueTolerance = 9;       // OpenCV hue units (2 degrees each)
constexpr double kMinSaturation = 0.4; // of the sticker colour's own saturation
constexpr int kMinValue = 40;
constexpr double kMinRoundFill = 0.72; // area over the enclosing circle's: a disc is near 1
constexpr double kMinSearchArea = 4;   // search pixels

struct ColourRange {
    cv::Scalar low, high;
    bool wraps = false; // a second range on the other side of red
    cv::Scalar low2, high2;
};

ColourRange colourRange(const QColor &colour)
{
    const QColor hsv = colour.toHsv();
    // Qt gives hue in degrees (0–359), or -1 for a colour without hue, which is taken as 0.
    // Halving gives OpenCV's 0–179 scale. Saturation needs no conversion because both libraries
    // use 0–255.
    const int hue = std::max(0, hsv.hsvHue()) / 2;
    // The floor of 40 keeps greyish pixels out even when the sticker colour itself is pale.
    const double minS = std::max(40.0, hsv.hsvSaturation() * kMinSaturation);
    const int lo = hue - kHueTolerance, hi = hue + kHueTolerance;
    ColourRange r;
    r.low = cv::Scalar(std::max(lo, 0), minS, kMinValue);
    r.high = cv::Scalar(std::min(hi, 179), 255, 255);
    // Example: a hue of 350° becomes 175, giving lo 166 and hi 184. The first range is 166–179 and
    // the wrapped second range is 0–4. A hue of 0 gives 0–9 and 171–179.
    r.wraps = lo < 0 || hi > 179;
    // These two bounds are only read when wraps is set.
    r.low2 = cv::Scalar(lo < 0 ? lo + 180 : 0, minS, kMinValue);
    r.high2 = cv::Scalar(lo < 0 ? 179 : hi - 180, 255, 255);
    return r;
}

cv::Mat colourMask(const cv::Mat &bgr, const ColourRange &range)
{
    cv::Mat hsv, mask, wrapped;
    // The mask holds 255 where a pixel lies in either hue range and 0 elsewhere.
    cv::cvtColor(bgr, hsv, cv::COLOR_BGR2HSV);
    cv::inRange(hsv, range.low, range.high, mask);
    if (range.wraps) {
        cv::inRange(hsv, range.low2, range.high2, wrapped);
        mask |= wrapped;
    }
    return mask;
}

// How far a pixel's colour lies in the sticker's direction from grey; proportional to the
// share of sticker in a pixel at a sticker's edge, whatever the light's strength.
class ChromaScore {
public:
    // The direction is built in B, G, R order to match the BGRA pixels that operator() reads.
    // Normalising it makes the colour's 0–1 scale irrelevant. For a grey colour the norm is 0, the
    // direction stays all zeros and every score is 0.
    explicit ChromaScore(const QColor &colour)
    {
        const double mean = (colour.blueF() + colour.greenF() + colour.redF()) / 3.0;
        m_dir = {colour.blueF() - mean, colour.greenF() - mean, colour.redF() - mean};
        const double norm = std::sqrt(m_dir[0] * m_dir[0] + m_dir[1] * m_dir[1] + m_dir[2] * m_dir[2]);
        for (double &d : m_dir)
            d /= norm > 0 ? norm : 1;
    }
    double operator()(const cv::Vec4b &p) const
    {
        // Alpha (p[3]) is ignored. Any grey pixel, dark or bright, scores 0.
        const double mean = (p[0] + p[1] + p[2]) / 3.0;
        return (p[0] - mean) * m_dir[0] + (p[1] - mean) * m_dir[1] + (p[2] - mean) * m_dir[2];
    }

private:
    std::array<double, 3> m_dir;
};

// One sticker-coloured spot as seen at full size.
struct Spot {
    QPointF centre;
    double area = 0;
    double radius = 0; // of the enclosing circle
    double fill = 0;
    double aspect = 1; // of the minimal rectangle
    bool atEdge = false;
};

// The vector is taken by value so that nth_element can reorder it. The index is truncated: ten
// values with share 0.9 give index 8, and five values with share 0.5 give index 2. An empty list
// gives 0.
double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    const auto at = values.begin() + std::ptrdiff_t(share * double(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// The centre of the sticker's colour mass: every pixel near the disc weighs by its share of
// sticker colour between the ring around it and the disc's inside, so blur and JPEG edges
// move no weight from one side to the other.
QPointF weightedCentre(const cv::Mat &bgra, const Spot &spot, const ChromaScore &score)
{
    const double r = spot.radius;
    // The box reaches to r + 4, the outer edge of the background ring, and is clipped to the
    // picture, so a spot near the border samples fewer pixels.
    const int reach = int(std::ceil(r + 4));
    const cv::Rect box = cv::Rect(int(spot.centre.x()) - reach, int(spot.centre.y()) - reach, 2 * reach + 1,
                                  2 * reach + 1) &
                         cv::Rect(0, 0, bgra.cols, bgra.rows);
    std::vector<double> inner, ring;
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            const double d = std::hypot(x - spot.centre.x(), y - spot.centre.y());
            if (d < r * 0.5)
                inner.push_back(score(bgra.at<cv::Vec4b>(y, x)));
            else if (d > r + 2 && d <= r + 4)
                ring.push_back(score(bgra.at<cv::Vec4b>(y, x)));
        }
    }
    // The median of the inner half-radius is the sticker's full score. The 90th percentile of the
    // ring is the background, so even fairly coloured surroundings get weight 0. When the contrast
    // is 1 or less (for example a grey sticker colour, where everything scores 0), the contour
    // centre is kept.
    const double fg = percentile(inner, 0.5), bg = percentile(ring, 0.9);
    if (fg - bg <= 1)
        return spot.centre;
    double sum = 0, sx = 0, sy = 0;
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            if (std::hypot(x - spot.centre.x(), y - spot.centre.y()) > r + 2)
                continue;
            // Example: with bg 10 and fg 60, a pixel scoring 35 weighs 0.5. Pixels at or below 10
            // weigh 0 and pixels at or above 60 weigh 1.
            const double w = std::clamp((score(bgra.at<cv::Vec4b>(y, x)) - bg) / (fg - bg), 0.0, 1.0);
            sum += w;
            sx += w * x;
            sy += w * y;
        }
    }
    // pixel (x, y) covers [x, x + 1) x [y, y + 1): its centre lies half a pixel further
    return sum > 0 ? QPointF(sx / sum + 0.5, sy / sum + 0.5) : spot.centre;
}

// Measures the spot found at `searchBox` (search pixels) in the full-size picture.
std::optional<Spot> measureSpot(const cv::Mat &bgra, const cv::Rect &searchBox, int factor, const ColourRange &range)
{
    // Example: factor 4 and search box (10, 20, 5, 5) give pad 12 and the full-size rectangle (28,
    // 68, 44, 44) before clipping. The padding catches sticker edges that the averaged copy lost.
    const int pad = 2 * factor + 4;
    const cv::Rect full = cv::Rect(searchBox.x * factor - pad, searchBox.y * factor - pad,
                                   searchBox.width * factor + 2 * pad, searchBox.height * factor + 2 * pad) &
                          cv::Rect(0, 0, bgra.cols, bgra.rows);
    cv::Mat bgr;
    cv::cvtColor(bgra(full), bgr, cv::COLOR_BGRA2BGR);
    cv::Mat mask = colourMask(bgr, range);
    // Closing with a 3×3 disc fills pinholes and hairline gaps, so a sticker yields one contour.
    cv::morphologyEx(mask, mask, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_ELLIPSE, {3, 3}));
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
    // the spot searched for, not a neighbour reaching into the padding
    const cv::Rect searched = cv::Rect(searchBox.x * factor, searchBox.y * factor, searchBox.width * factor,
                                       searchBox.height * factor) - full.tl();
    // Overlap is measured between bounding boxes. The chosen contour is the one covering most of
    // the searched box.
    const auto overlap = [&](const std::vector<cv::Point> &c) { return (cv::boundingRect(c) & searched).area(); };
    const auto largest = std::max_element(contours.begin(), contours.end(),
                                          [&](const auto &a, const auto &b) { return overlap(a) < overlap(b); });
    // When no contour touches the searched box the spot is dropped.
    if (largest == contours.end() || overlap(*largest) == 0)
        return std::nullopt;
    Spot spot;
    spot.area = cv::contourArea(*largest);
    cv::Point2f c;
    float radius = 0;
    cv::minEnclosingCircle(*largest, c, radius);
    spot.radius = radius;
    // A full disc gives a fill near 1. A square gives about 0.64, and two touching discs give
    // about 0.5.
    spot.fill = radius > 0 ? spot.area / (std::numbers::pi * radius * radius) : 0;
    const cv::RotatedRect rect = cv::minAreaRect(*largest);
    // The shorter side is floored at 1 so that a one-pixel-thin contour does not divide by zero.
    spot.aspect = std::max(rect.size.width, rect.size.height) / std::max(1.0f, std::min(rect.size.width, rect.size.height));
    const cv::Moments m = cv::moments(*largest);
    // The centroid from moments is offset by the crop's corner into full-picture pixels. A
    // zero-area contour falls back to the enclosing circle's centre.
    spot.centre = m.m00 > 0 ? QPointF(m.m10 / m.m00 + full.x, m.m01 / m.m00 + full.y) : QPointF(c.x + full.x, c.y + full.y);
    const cv::Rect bounds = cv::boundingRect(*largest) + full.tl();
    // br() is one past the last pixel, so a spot touching any border of the picture counts as cut.
    spot.atEdge = bounds.x <= 0 || bounds.y <= 0 || bounds.br().x >= bgra.cols || bounds.br().y >= bgra.rows;
    return spot;
}

// Candidate boxes (search pixels) of sticker-coloured spots on a reduced copy.
std::vector<cv::Rect> searchSpots(const cv::Mat &bgra, int factor, const ColourRange &range)
{
    cv::Mat small, bgr;
    // The reduced size uses integer division by factor. INTER_AREA averages each block, so small
    // stickers survive as paler blobs.
    cv::resize(bgra, small, cv::Size(bgra.cols / factor, bgra.rows / factor), 0, 0, cv::INTER_AREA);
    cv::cvtColor(small, bgr, cv::COLOR_BGRA2BGR);
    const cv::Mat mask = colourMask(bgr, range);
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
    std::vector<cv::Rect> boxes;
    // Label 0 is the background.
    for (int i = 1; i < count; ++i) {
        if (stats.at<int>(i, cv::CC_STAT_AREA) < kMinSearchArea)
            continue;
        boxes.emplace_back(stats.at<int>(i, cv::CC_STAT_LEFT), stats.at<int>(i, cv::CC_STAT_TOP),
                           stats.at<int>(i, cv::CC_STAT_WIDTH), stats.at<int>(i, cv::CC_STAT_HEIGHT));
    }
    return boxes;
}

double medianArea(const std::vector<Spot> &spots)
{
    std::vector<double> areas;
    for (const Spot &spot : spots) {
        // Only complete round spots define the reference disc. If there are none the result is 0,
        // which disables the touching test and lets any edge spot count as cut.
        if (!spot.atEdge && spot.fill >= kMinRoundFill)
            areas.push_back(spot.area);
    }
    return percentile(areas, 0.5);
}

bool looksLikeTwoDiscs(const Spot &spot, double discArea)
{
    // Example: with a reference disc of 300, a spot of area 600 and aspect 2 is reported as
    // Touching. A spot of area 900 is not.
    return discArea > 0 && spot.area > 1.5 * discArea && spot.area < 2.6 * discArea && spot.aspect > 1.5 &&
           spot.aspect < 2.6;
}

bool looksLikeCutDisc(const Spot &spot, double discArea)
{
    // An edge spot larger than 1.2 discs is not reported, and detectMarkers then skips it as
    // atEdge.
    return spot.atEdge && (discArea <= 0 || (spot.area > 0.1 * discArea && spot.area < 1.2 * discArea));
}

} // namespace

QString markerIssueMessage(const MarkerIssue &issue)
{
    const QString where = u"(%1, %2 부근)"_s.arg(qRound(issue.where.x())).arg(qRound(issue.where.y()));
    switch (issue.kind) {
    case MarkerIssueKind::Touching:
        return u"서로 붙은 마커가 있어 구별할 수 없습니다 %1. 떼어 붙여 다시 촬영하거나 점을 직접 찍으세요."_s.arg(where);
    case MarkerIssueKind::OutOfFrame:
        return u"사진 밖으로 잘린 마커가 있습니다 %1. 마커가 모두 보이게 다시 촬영하거나 점을 직접 찍으세요."_s.arg(where);
    }
    // A kind missing from the switch gives an empty text.
    return {};
}

MarkerDetection detectMarkers(const QImage &image, const QColor &colour)
{
    MarkerDetection result;
    if (image.isNull())
        return result;
    const QImage pixels = cvimage::asBgra(image);
    const cv::Mat bgra = cvimage::wrapConst(pixels);
    // Example: a 4032×3024 photo gives factor 4. Any long side under 2000 gives factor 1, so the
    // search runs at full size.
    const int factor = std::max(1, std::max(bgra.cols, bgra.rows) / kSearchLongSide);
    const ColourRange range = colourRange(colour);

    std::vector<Spot> spots;
    for (const cv::Rect &box : searchSpots(bgra, factor, range)) {
        if (const std::optional<Spot> spot = measureSpot(bgra, box, factor, range))
            spots.push_back(*spot);
    }
    const double discArea = medianArea(spots);
    const ChromaScore score(colour);
    // The order of the tests matters. Cut spots are handled before the roundness test, so a
    // clipped disc never becomes a marker. Non-round spots that do not look like two discs are
    // dropped silently.
    for (const Spot &spot : spots) {
        if (looksLikeCutDisc(spot, discArea))
            result.issues.append({MarkerIssueKind::OutOfFrame, spot.centre});
        else if (spot.atEdge)
            continue;
        else if (spot.fill >= kMinRoundFill)
            result.markers.append({weightedCentre(bgra, spot, score), 2 * std::sqrt(spot.area / std::numbers::pi)});
        else if (looksLikeTwoDiscs(spot, discArea))
            result.issues.append({MarkerIssueKind::Touching, spot.centre});
    }
    // Sorting by y alone orders the markers top to bottom. Ties keep no particular order.
    std::sort(result.markers.begin(), result.markers.end(),
              [](const DetectedMarker &a, const DetectedMarker &b) { return a.centre.y() < b.centre.y(); });
    return result;
}

} // namespace kinetrix::imaging
