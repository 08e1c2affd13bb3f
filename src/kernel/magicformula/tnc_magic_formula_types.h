/* Records of the Magic Formula force model: slip inputs, coefficient sets, per-step
 * switches and effective scaling factors. All are plain data that the caller
 * zero-fills and keeps on its stack for one evaluation. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* Slip inputs of one force-model evaluation (slips in 1, angles in rad, turn slips in 1/m). */
typedef struct tnc_mf_input {
    double reserved;   /* not read by the force model */
    double kappa;      /* longitudinal slip for the forces */
    double kappa_kin;  /* kinematic longitudinal slip (low-speed blend of the longitudinal turn-slip factor) */
    double alpha;      /* slip angle for the forces */
    double alpha_kin;  /* kinematic slip angle (low-speed blend of zeta2) */
    double alpha_m;    /* slip angle for the aligning moment */
    double phi_t;      /* kinematic turn slip of the non-linear transient mode with turn slip, else 0 */
    double phi_kin;    /* kinematic turn slip (outputs only) */
    double phi;        /* turn slip (spin) for the force reductions */
    double phi_m;      /* turn-slip moment state */
} tnc_mf_input;

/* Combined-slip block of a force set: weighting function and the slip the force is evaluated at. */
typedef struct tnc_combined_slip_coefs {
    double b;        /* Bxa / Byk */
    double c;        /* Cxa / Cyk */
    double e;        /* Exa / Eyk */
    double sh;       /* SHxa / SHyk */
    double sv_kappa; /* SVyk (lateral set only; 0 in the longitudinal set) */
    double g;        /* weighting factor Gxa / Gyk */
    double slip;     /* slip input: kappa, alpha or the estimated combined slip */
} tnc_combined_slip_coefs;

/* Turn-slip block of the lateral set. */
typedef struct tnc_turn_slip_coefs {
    double bh_phi;     /* BHyphi */
    double ch_phi;     /* CHyphi */
    double dh_phi;     /* DHyphi */
    double eh_phi;     /* EHyphi */
    double k_r_phi0;   /* KyRphi0 */
    double zeta0;
    double zeta_spare; /* spare factor, 1 without turn slip */
    double zeta2;
    double zeta3;
    double zeta4;
} tnc_turn_slip_coefs;

/* Coefficient set of one force component. */
typedef struct tnc_force_coefs {
    int component;      /* TNC_COMPONENT_X (10) longitudinal, TNC_COMPONENT_Y (11) lateral */
    double b;           /* stiffness factor B */
    double c;           /* shape factor C */
    double d;           /* peak value D */
    double e;           /* curvature factor E */
    double mu;          /* peak friction coefficient */
    double sh;          /* horizontal shift */
    double k_alpha0;    /* lateral only: cornering stiffness at zero camber, +-1e-5 guarded */
    double k_gamma0;    /* lateral only: camber stiffness */
    double k_guarded;   /* slip stiffness, +-1e-5 guarded */
    double k;           /* slip stiffness */
    double sv;          /* vertical shift */
    tnc_combined_slip_coefs combined;
    tnc_turn_slip_coefs turn_slip; /* lateral only */
} tnc_force_coefs;

/* Turn-slip part of the aligning-moment block. */
typedef struct tnc_turn_slip_moment_coefs {
    double bdr_phi;     /* Bdrphi */
    double cdr_phi;     /* Cdrphi */
    double ddr_phi;     /* Ddrphi */
    double zeta5;
    double zeta6;
    double zeta7;       /* used as Cr of the residual moment */
    double zeta8;
    double mz_phi90;    /* Mzphi90 */
    double mz_phi_inf;  /* Mzphi_inf */
    double dr_phi;      /* Drphi */
    double kz_gamma_r0; /* Kzgammar0 */
} tnc_turn_slip_moment_coefs;

/* Aligning-moment block. */
typedef struct tnc_aligning_moment_coefs {
    double s;       /* moment arm of Fx */
    double mzr;     /* residual moment */
    double t;       /* pneumatic trail */
    double br;      /* residual-moment stiffness factor */
    double dr;      /* residual-moment peak */
    double alpha_r; /* equivalent residual slip angle */
    double bt;      /* pneumatic-trail coefficients */
    double ct;
    double dt;
    double et;
    double alpha_t; /* equivalent trail slip angle */
    double sht;     /* trail horizontal shift */
    tnc_turn_slip_moment_coefs turn_slip;
} tnc_aligning_moment_coefs;

/* All coefficients of one evaluation. */
typedef struct tnc_result_mf_coefs {
    tnc_force_coefs lateral;
    tnc_force_coefs longitudinal;
    tnc_aligning_moment_coefs aligning;
} tnc_result_mf_coefs;

/* Per-step switches. */
typedef struct tnc_magic_formula_switches {
    double fade;              /* low-speed fade factor f, 0..1 */
    int low_speed;            /* VXLOW > |Vx| */
    double rolling_direction; /* sV, +1 or -1 */
    double zero_velocity;     /* s0, 0 at standstill .. 1 from |Vx| = VXLOW */
    double sign_my;           /* sMy, rolling-resistance sign switch -1..+1 */
} tnc_magic_formula_switches;

/* Effective scaling factors, by group. Key-named fields carry the effective value of that key. */
typedef struct tnc_scaling_longitudinal {
    double LCX;
    double LMUX;
    double LEX;
    double curvature_offset;  /* thermal offset added to Ex */
    double stiffness_scaling; /* thermal longitudinal carcass stiffness scaling */
    double LKX;
    double LHX;
    double LVX;
    double LXAL;
    double LSGKP;
} tnc_scaling_longitudinal;

typedef struct tnc_scaling_lateral {
    double LCY;
    double LMUY;
    double LEY;
    double curvature_offset;  /* thermal offset added to Ey */
    double stiffness_scaling; /* thermal lateral carcass stiffness scaling */
    double LKY;
    double LKYC;
    double LHY;
    double LVY;
    double LYKA;
    double LVYKA;
    double LSGAL;
} tnc_scaling_lateral;

typedef struct tnc_scaling_yaw {
    double stiffness_scaling; /* thermal yaw carcass stiffness scaling */
} tnc_scaling_yaw;

typedef struct tnc_scaling_overturning {
    double LMX;
    double LVMX;
} tnc_scaling_overturning;

typedef struct tnc_scaling_aligning {
    double LTR;
    double LRES;
    double LS;
    double LMP;
    double LKZC;
    double LGYR;
} tnc_scaling_aligning;

typedef struct tnc_scaling_generic {
    double LFZO;
} tnc_scaling_generic;

typedef struct tnc_scaling_resistance {
    double LMY;
} tnc_scaling_resistance;

typedef struct tnc_scaling_parameters {
    tnc_scaling_longitudinal longitudinal;
    tnc_scaling_lateral lateral;
    tnc_scaling_yaw yaw;
    tnc_scaling_overturning overturning;
    tnc_scaling_aligning aligning;
    tnc_scaling_generic generic;
    tnc_scaling_resistance resistance;
} tnc_scaling_parameters;

#ifdef __cplusplus
}
#endif
