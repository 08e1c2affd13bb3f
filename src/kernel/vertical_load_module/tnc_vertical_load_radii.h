/*
 * Declares radius and deflection calculations at three levels. The formulas take plain values, the
 * in-place forms read scalars through pointers and write to out, and the record operations
 * exchange their data through tnc_step_data and, for the belt, tnc_belt_geometry. Because the
 * records carry intermediate results from one operation to the next, the order of calls matters:
 * an operation given only a record can work solely with what earlier calls left there. Car and
 * motorcycle variants share parameter lists where both exist, so either can stand behind the same
 * function pointer.
 */
#pragma once
/* Radii and deflections of the tyre and of the rigid ring's belt. */

#include "generic/tnc_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Incomplete types are enough here because the prototypes below use these records only through
   pointers. A source file that reads their fields must include the defining headers itself. */
typedef struct tnc_contact tnc_contact;
typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_tyre_properties_vertical tnc_tyre_properties_vertical;
typedef struct tnc_wheel_input tnc_wheel_input;
typedef struct tnc_wheel_velocities tnc_wheel_velocities;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_belt_geometry tnc_belt_geometry;
typedef struct tnc_vertical_load_results tnc_vertical_load_results;

/* Parts of the free radius: Q_V1 R0^3, the guarded LONGVL squared and R0 Q_RE0. */
typedef struct tnc_free_radius_terms {
    /* Multiplied by omega squared and divided by speed_squared, this gives the radius gained by
       spinning. With Q_V1 0.001 and R0 0.3 it is 0.000027; at omega 100 and a reference speed of
       16 the gain is 0.000027 * 10000 / 256, about 0.00105. */
    double growth;
    /* Guarded because it serves as a divisor in the growth term. */
    double speed_squared;
    /* The part that does not depend on omega, so it is the free radius at standstill. */
    double base;
} tnc_free_radius_terms;

/* Formulas on doubles. */
double tnc_calculate_free_radius(double q_re0, double q_v1, double v0, double omega, double r0);
/* Takes all the arguments of tnc_calculate_free_radius except omega. The terms can therefore be
   computed once per tyre and reused while only the wheel speed changes; they must be rebuilt if a
   coefficient, V0 or R0 changes. */
tnc_free_radius_terms tnc_calculate_free_radius_terms(double q_re0, double q_v1, double v0, double r0);
double tnc_calculate_free_radius_from_terms(const tnc_free_radius_terms* p_terms, double omega);
double tnc_calculate_effective_radius(double breff, double dreff, double freff, double cz, double fz, double fz0,
                                      double pfz1, double dpi, double r_base, double factor);
/* Has the parameters of tnc_calculate_effective_radius without r_base. The base radius enters only
   through tnc_calculate_effective_radius_from_reduction, so one reduction can serve several base
   radii. */
double tnc_calculate_effective_radius_reduction(double breff, double dreff, double freff, double cz, double fz,
                                                double fz0, double pfz1, double dpi, double factor);
double tnc_calculate_effective_radius_from_reduction(double r_base, double reduction);
double tnc_calculate_loaded_radius(TNC_VECTOR normal, TNC_VECTOR wheel_centre, TNC_VECTOR point);
double tnc_calculate_deflection_camber(double q_cam1, double q_cam2, double q_cam3, double aspect_ratio,
                                       double width, double loaded_radius, double effective_radius_zero_load,
                                       double deflection_free_rolling, double camber_limited);
double tnc_calculate_deflection_free_rolling(double a, double b);
double tnc_calculate_deflection_total(double a, double b);
double tnc_calculate_deflection_vertical(double angle, double deflection);
double tnc_calculate_deflection_lateral(double angle, double deflection);
double tnc_calculate_effective_radius_zero_load(double r, double d1, double d2);
double tnc_calculate_lateral_force(double cy, double dpi, double pcfx3, double deflection, double angle);
double tnc_calculate_total_force(double fy, double fz, double angle);
double tnc_calculate_effective_radius_curvature_correction(double effective_radius, double r0,
                                                           double external_curvature, double road_curvature,
                                                           double deflection);
/* Hands its result back through out and returns no status, unlike the formulas above that return a
   double. */
void tnc_set_deflection_radial(TNC_VECTOR centre, TNC_VECTOR offset, TNC_VECTOR normal, TNC_VECTOR point,
                               double* out);

/* In-place forms. */
void tnc_set_deflection_free_rolling_impl(const double* a, const double* b, double* out);
void tnc_set_deflection_total_impl(const double* a, const double* b, double* out);
void tnc_set_deflection_vertical_impl(const double* angle, const double* deflection, double* out);
void tnc_set_deflection_camber_impl(const double* q_cam1, const double* q_cam2, const double* q_cam3,
                                    const double* aspect_ratio, const double* width, const double* loaded_radius,
                                    const double* effective_radius_zero_load, const double* deflection_free_rolling,
                                    const double* camber_limited, double* out);
/* The vectors come by pointer here, while tnc_calculate_loaded_radius takes copies. With no status
   returned, a caller cannot learn of a bad argument. */
void tnc_set_loaded_radius_impl(const TNC_VECTOR* normal, const TNC_VECTOR* wheel_centre, const TNC_VECTOR* point,
                                double* out);

/* Record operations. */
int tnc_set_free_radius(const tnc_tyre_properties* tyre_properties, const tnc_tyre_properties_vertical* vertical,
                        const tnc_wheel_velocities* velocities, tnc_step_data* step);
int tnc_set_effective_radius_zero_load_car(const tnc_contact* contact, tnc_step_data* step);
int tnc_copy_effective_radius_zero_load_motorcycle(const tnc_contact* contact, tnc_step_data* step);
int tnc_set_loaded_radius(const tnc_contact* contact, const tnc_wheel_input* wheel_input, tnc_step_data* step);
int tnc_copy_loaded_radius_W_frame(const tnc_contact* contact, const tnc_wheel_input* wheel_input, tnc_step_data* step);
int tnc_set_loaded_radius_W_frame(const tnc_contact* contact, const tnc_wheel_input* wheel_input, tnc_step_data* step);
/* Step is both the source and the destination, so the radii of the current step must be stored
   before this call. */
int tnc_set_tyre_deflection_free_rolling(tnc_step_data* step);
int tnc_set_tyre_deflection_camber(const tnc_tyre_properties* tyre_properties,
                                   const tnc_tyre_properties_vertical* vertical, tnc_step_data* step);
/* Has no other input than step, so the deflection parts it combines must already be there. */
int tnc_set_tyre_deflection_total(tnc_step_data* step);
int tnc_set_tyre_deflection_vertical(tnc_step_data* step);
int tnc_set_tyre_deflection_car(const tnc_contact* contact, const tnc_tyre_properties* tyre_properties,
                                const tnc_tyre_properties_vertical* vertical, tnc_step_data* step);
int tnc_set_tyre_deflection_motorcycle(const tnc_contact* contact, const tnc_tyre_properties* tyre_properties,
                                       const tnc_tyre_properties_vertical* vertical, tnc_step_data* step);
/* The rigid ring passes results as a pointer into the same step it passes as the writable record.
   The const therefore limits only access through results; a write through step can still change
   what results shows. */
int tnc_set_effective_radius_car(const tnc_temperature* temperature, const tnc_tyre_properties* tyre_properties,
                                 const tnc_tyre_properties_vertical* vertical, const tnc_vertical_load_results* results,
                                 tnc_step_data* step);
int tnc_set_effective_radius_motorcycle(const tnc_temperature* temperature,
                                        const tnc_tyre_properties* tyre_properties,
                                        const tnc_tyre_properties_vertical* vertical,
                                        const tnc_vertical_load_results* results, tnc_step_data* step);
/* Takes no radius argument, so it must follow the call that stores the effective radius in step.
   Deflection is passed explicitly because the caller chooses which one applies: the rigid ring
   gives the belt's total deflection. */
int tnc_apply_effective_radius_curvature_correction(const tnc_contact* contact, double r0, double deflection,
                                                    tnc_step_data* step);
int tnc_set_belt_deflection_free_rolling(tnc_step_data* step, tnc_belt_geometry* belt);
int tnc_set_belt_deflection_camber(const tnc_tyre_properties* tyre_properties,
                                   const tnc_tyre_properties_vertical* vertical, tnc_step_data* step,
                                   tnc_belt_geometry* belt);
/* Sees only the belt record, so its parts must have been written there first. */
int tnc_set_belt_deflection_total(tnc_belt_geometry* belt);
/* The rigid ring passes &step->belt_geometry as belt, so belt points inside step. Both pointers
   then reach the same fields, and the order of writes through them matters. */
int tnc_set_belt_deflection_car(const tnc_contact* contact, const tnc_tyre_properties* tyre_properties,
                                const tnc_tyre_properties_vertical* vertical, tnc_step_data* step,
                                tnc_belt_geometry* belt);
int tnc_set_belt_deflection_motorcycle(const tnc_contact* contact, const tnc_tyre_properties* tyre_properties,
                                       const tnc_tyre_properties_vertical* vertical, tnc_step_data* step,
                                       tnc_belt_geometry* belt);

#ifdef __cplusplus
}
#endif
