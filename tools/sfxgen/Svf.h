#pragma once
// State-variable filter (trapezoidal, stable while its cutoff moves every sample).
//
//   Svf f;  f.Tune(1200.0, 0.7);
//   Svf::Out o = f.Run(x);   // o.low, o.band (unity gain at the centre), o.high
namespace tw::sfxgen {

class Svf {
public:
    struct Out {
        float low;
        float band;
        float high;
    };

    // Cutoff in Hz (clamped below Nyquist) and resonance Q (0.5 is gentle, 10 rings).
    void Tune(double cutoff, double q);
    Out Run(float x);

private:
    double k_ = 1.4, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// One-pole low-pass: cheap tone darkening and smoothing.
class OnePole {
public:
    void Tune(double cutoff);
    float Run(float x);

private:
    double a_ = 1.0;
    double y_ = 0.0;
};

} // namespace tw::sfxgen
